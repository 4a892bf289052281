// Figures of the web build in Chromium (not a test: it prints what it measured as one JSON line).
//   loopback: from the page's navigation to the game's first drawn frame and to the Main menu, served from
//             127.0.0.1; the interval between frames and the game's own work per frame (update and
//             drawing) over a few seconds in Main and in DressUp, as median, 95th percentile and frames
//             per second
//   slowLink: the same start over Chromium's emulated link (10 Mbit/s each way, 40 ms latency, no cache,
//             no service worker): the bytes transferred before the first drawn frame, the first frame and
//             Main, when each content package was in, and then a player who goes on as soon as each menu
//             shows (PLAY, a girl, Next): how long each scene was held for its pictures
//   sizes: every file of the build as built, and as sent with brotli or gzip
"use strict";
const fs = require("fs");
const path = require("path");
const { serve, launch, waitFor, waitForScene, clickObject, webDir } = require("./browser.cjs");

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
  for (const name of fs.readdirSync(webDir).sort()) {
    if (!/^(velmora|more-).*\.(js|wasm|data)$/.test(name)) continue;
    const size = (n) => (fs.existsSync(path.join(webDir, n)) ? fs.statSync(path.join(webDir, n)).size : null);
    out[name] = { bytes: size(name), brotli: size(name + ".br"), gzip: size(name + ".gz") };
  }
  return out;
}

async function loopback(browser, url) {
  const context = await browser.newContext({ viewport: { width: 720, height: 1280 }, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(url);
  await waitForScene(page, "Main", 120000);
  const mainAt = await page.evaluate(() => window.velmoraPage.sceneAt.Main);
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
  await context.close();
  return { startup: { firstFrameMs: Math.round(firstFrame), mainSceneMs: Math.round(mainAt) }, main, dressUp };
}

async function slowLink(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const rate = (10 * 1000 * 1000) / 8;
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: rate, uploadThroughput: rate });
  await page.goto(url);
  await waitFor(page, "the first frame", () => window.velmoraPage.firstFrameMs > 0, null, 120000);
  await waitForScene(page, "Main", 120000);
  // What had arrived by the first frame: the page and every file it fetched, as sent (headers and
  // compressed bodies).
  const early = await page.evaluate(() => {
    const first = window.velmoraPage.firstFrameMs;
    const nav = performance.getEntriesByType("navigation")[0];
    let bytes = nav ? nav.transferSize : 0;
    const files = {};
    for (const e of performance.getEntriesByType("resource")) {
      if (e.responseEnd > first) continue;
      bytes += e.transferSize;
      files[new URL(e.name).pathname.slice(1)] = e.transferSize;
    }
    return { first, bytes, files, main: window.velmoraPage.sceneAt.Main };
  });
  // A player who goes on as soon as each menu has arrived.
  const steps = [
    ["Canvas/MainMenu/PlayButton", "GirlSelection"],
    ["Canvas/CharacterScroll/Content/Girl0/SelectButton", "DressUp"],
    ["Canvas/NextButton", "BoySelection"],
  ];
  for (const [object, scene] of steps) {
    await page.waitForTimeout(1200);
    await clickObject(page, object);
    await waitForScene(page, scene, 60000);
  }
  const after = await page.evaluate(() => ({ holds: window.velmoraPage.holds, packagesAt: window.velmoraPage.packagesAt, sceneAt: window.velmoraPage.sceneAt }));
  await context.close();
  const round = (o) => Object.fromEntries(Object.entries(o || {}).map(([k, v]) => [k, Math.round(v)]));
  const holdsAfterMain = after.holds.filter((h) => h.at > early.main);
  return {
    bytesBeforeFirstFrame: early.bytes,
    filesBeforeFirstFrame: early.files,
    firstFrameMs: Math.round(early.first),
    mainSceneMs: Math.round(early.main),
    packagesInMs: round(after.packagesAt),
    scenesMs: round(after.sceneAt),
    holds: after.holds.map((h) => ({ scene: h.scene, ms: Math.round(h.ms), atMs: Math.round(h.at) })),
    longestHoldAfterMainMs: Math.round(Math.max(0, ...holdsAfterMain.map((h) => h.ms))),
  };
}

async function main() {
  const server = await serve();
  const browser = await launch();
  try {
    const result = {
      loopback: await loopback(browser, server.url),
      slowLink: await slowLink(browser, server.url),
      sizes: sizes(),
      browser: browser.version(),
    };
    console.log(JSON.stringify(result));
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error("web measure: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
