// What the browser test and the measurements share: the local server, Debian's Chromium driven by
// playwright-core, the page's own reports (window.velmoraPage) and a small PNG reader.
"use strict";
const { spawn } = require("child_process");
const path = require("path");
const zlib = require("zlib");
const { chromium } = require("playwright-core");

const webDir = process.env.VELMORA_WEB_DIR;
const executablePath = process.env.VELMORA_CHROMIUM || "/usr/bin/chromium";

// Serves the build on a free port of 127.0.0.1; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(__dirname, "serve.py"), webDir, "0", "-q"], {
      stdio: ["ignore", "ignore", "pipe"],
    });
    let text = "";
    server.stderr.on("data", (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error("the server ended (" + code + "): " + text)));
  });
}

async function launch() {
  return chromium.launch({
    executablePath,
    headless: true,
    // No GPU here: WebGL runs on Chromium's software rasteriser. Sound may start without a click.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
}

async function waitFor(page, what, fn, arg, timeoutMs) {
  try {
    await page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 100 });
  } catch (e) {
    const state = await page.evaluate(() => ({
      scene: window.velmoraPage && window.velmoraPage.scene,
      message: document.getElementById("message").textContent,
    }));
    throw new Error("timed out waiting for " + what + " (scene \"" + state.scene + "\", page says \"" + state.message + "\")");
  }
}

const waitForScene = (page, name, timeoutMs = 60000) =>
  waitFor(page, "the scene " + name, (n) => window.velmoraPage && window.velmoraPage.scene === n, name, timeoutMs);

// A real click on the object at `objectPath`, where the page shows it.
async function clickObject(page, objectPath) {
  const at = await page.evaluate((p) => window.velmoraPage.centre(p), objectPath);
  if (!at) throw new Error("no object at " + objectPath);
  await page.mouse.click(at.x, at.y);
}

// Width, height and RGBA pixels of an 8-bit RGB or RGBA PNG without interlacing (what Chromium writes).
function readPng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const type = buffer.toString("ascii", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("unexpected PNG form");
      channels = data[9] === 6 ? 4 : data[9] === 2 ? 3 : 0;
      if (!channels) throw new Error("unexpected PNG colour type " + data[9]);
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

module.exports = { serve, launch, waitFor, waitForScene, clickObject, readPng, webDir };
