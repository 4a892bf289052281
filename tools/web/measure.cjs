// Figures of the web build in Chromium (not a test: it prints what it measured as one JSON line).
//   start-up: from the page's navigation to the game's first drawn frame, and to the Main menu
//   frames: the interval between frames and the game's own work per frame (update and drawing), over a few
//           seconds in Main and in DressUp, as median, 95th percentile and the frames per second
//   sizes: velmora.wasm, velmora.data and velmora.js as built, and as a static host would send them with
//          gzip (level 9) or brotli (quality 11)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve, launch, waitForScene, clickObject, webDir } = require("./browser.cjs");

const kSeconds = 5;

function stats(frames) {
  const pick = (k) => frames.map((f) => f[k]).sort((a, b) => a - b);
  const at = (v, p) => v[Math.min(v.length - 1, Math.floor(p * v.length))];
  const round = (x) => Number(x.toFixed(2));
  const interval = pick(0), step = pick(1);
  const total = interval.reduce((a, b) => a + b, 0);
  return {
    frames: frames.length,
    fps: Number(((1000 * frames.length) / total).toFixed(1)),
    intervalP50Ms: round(at(interval, 0.5)),
    intervalP95Ms: round(at(interval, 0.95)),
    intervalMaxMs: round(interval[interval.length - 1]),
    stepP50Ms: round(at(step, 0.5)),
    stepP95Ms: round(at(step, 0.95)),
    stepMaxMs: round(step[step.length - 1]),
  };
}

async function frames(page, seconds) {
  const start = await page.evaluate(() => window.velmoraPage.frames.length);
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate((s) => window.velmoraPage.frames.slice(s), start);
}

function sizes() {
  const out = {};
  for (const name of ["velmora.wasm", "velmora.data", "velmora.js"]) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    out[name] = {
      bytes: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }).length,
    };
  }
  return out;
}

async function main() {
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForScene(page, "Main", 120000);
    const mainAt = await page.evaluate(() => performance.now());
    const firstFrame = await page.evaluate(() => window.velmoraPage.firstFrameMs);
    await page.waitForTimeout(2500);
    const main = stats(await frames(page, kSeconds));
    await clickObject(page, "Canvas/MainMenu/PlayButton");
    await waitForScene(page, "GirlSelection", 30000);
    await page.waitForTimeout(2500);
    await clickObject(page, "Canvas/CharacterScroll/Content/Girl0/SelectButton");
    await waitForScene(page, "DressUp", 30000);
    await page.waitForTimeout(2500);
    const dressUp = stats(await frames(page, kSeconds));
    const result = {
      startup: { firstFrameMs: Math.round(firstFrame), mainSceneMs: Math.round(mainAt) },
      main,
      dressUp,
      sizes: sizes(),
      browser: browser.version(),
    };
    console.log(JSON.stringify(result));
    await context.close();
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error("web measure: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
