// The last step of tools/web.sh: makes build/web/ a site to put on a host.
//   - the build's version: a hash of every file the page loads, written into index.html (every file is
//     then asked for as NAME?v=VERSION) and into the service worker (its cache is named by it);
//   - the page, the manifest, the icons and the service worker beside the game's files;
//   - a brotli and a gzip copy of every file that shrinks by it (NAME.br, NAME.gz), which tools/web/serve.py
//     (and a host set up as the README says) sends to a browser that accepts them. Copies are made again
//     only when their file changed.
//
//   node tools/web/finish.cjs SOURCE_DIR BUILD_DIR
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [src, out] = process.argv.slice(2);
if (!src || !out) {
  console.error("usage: finish.cjs SOURCE_DIR BUILD_DIR");
  process.exit(2);
}
const read = (p) => fs.readFileSync(p);
const write = (name, bytes) => {
  const p = path.join(out, name);
  fs.mkdirSync(path.dirname(p), { recursive: true });
  if (!fs.existsSync(p) || Buffer.compare(read(p), Buffer.from(bytes)) !== 0) fs.writeFileSync(p, bytes);
};

// What the emscripten link wrote, and the game's data packages (velmora.data and any more-*.data with
// their loaders).
const game = fs.readdirSync(out)
  .filter((n) => /^(velmora\.(js|wasm|data|worker\.js)|more-[\w-]+\.(js|data)|packages\.json)$/.test(n)).sort();
const page = ["velmora_page.js", "index.html", "manifest.webmanifest", "sw.js"];
const icons = ["icons/icon-192.png", "icons/icon-512.png"];

const hash = crypto.createHash("sha256");
for (const n of game) hash.update(n + "\0").update(read(path.join(out, n)));
for (const n of [...page, ...icons]) hash.update(n + "\0").update(read(path.join(src, n)));
const version = hash.digest("hex").slice(0, 12);

write("velmora_page.js", read(path.join(src, "velmora_page.js")));
write("manifest.webmanifest", read(path.join(src, "manifest.webmanifest")));
for (const n of icons) write(n, read(path.join(src, n)));
write("index.html", read(path.join(src, "index.html")).toString().replaceAll("@VERSION@", version));
// What the first frame needs, under the addresses the page asks for; the later packages (more-*) are
// kept by the worker as they pass.
const cached = ["./", "manifest.webmanifest", ...icons, "velmora_page.js?v=" + version,
  ...game.filter((n) => !n.startsWith("more-")).map((n) => n + "?v=" + version)];
write("sw.js", read(path.join(src, "sw.js")).toString().replace("@VERSION@", version)
  .replace("@FILES@", JSON.stringify(cached, null, 2)));

// Compressed copies, remembered by the hash of what they were made from.
const memoFile = path.join(out, ".compressed.json");
let memo = {};
try {
  memo = JSON.parse(fs.readFileSync(memoFile, "utf8"));
} catch (e) {}
const served = [...game, "velmora_page.js", "index.html", "manifest.webmanifest", "sw.js"];
let made = 0;
for (const n of served) {
  const bytes = read(path.join(out, n));
  const digest = crypto.createHash("sha256").update(bytes).digest("hex");
  if (memo[n] === digest && fs.existsSync(path.join(out, n + ".br")) === memo[n + ".br"] &&
      fs.existsSync(path.join(out, n + ".gz")) === memo[n + ".gz"]) continue;
  const br = zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > 8 << 20 ? 9 : 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  const gz = zlib.gzipSync(bytes, { level: 9 });
  // A copy that saves under 5% is not worth a second file (the sprite packs are compressed already).
  for (const [ext, copy] of [[".br", br], [".gz", gz]]) {
    const p = path.join(out, n + ext);
    if (copy.length < bytes.length * 0.95) fs.writeFileSync(p, copy);
    else fs.rmSync(p, { force: true });
    memo[n + ext] = fs.existsSync(p);
  }
  memo[n] = digest;
  made++;
}
fs.writeFileSync(memoFile, JSON.stringify(memo));
console.error("web: build " + version + (made ? ", " + made + " file(s) compressed" : ""));
