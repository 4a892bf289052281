// The web build played in Chromium, as players meet it: the intro leads to Main and a click on PLAY reaches
// GirlSelection with the menu drawn; a screen reader hears the focused control and the scene that comes in
// through the live region beside the canvas; the back key and the browser's back gesture; what the game
// writes is in the browser's storage a second after it (the launch count, a look saved to the closet) and a
// picture the player keeps arrives as one download while the site's storage keeps only the game's own data;
// the canvas fills its 9:16 box at every device pixel ratio with taps landing where they are drawn; the
// frames come on the browser's animation frames; the debug log is quiet; the game installs as an app and a
// second visit starts from its service worker. The console may hold no error but the remote document's,
// which cannot be fetched offline.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { serve, launch, waitFor, waitForScene, clickObject, readPng, webDir } = require("./browser.cjs");

// The remote promotion document's host (content/settings.json): offline, the browser reports it missing.
const kRemoteHost = "config.velmora.example";
// What the site's storage may hold for the game's own data (the store, a full closet of twelve looks).
const kStorageBudgetBytes = 4 << 20;
const out = path.join(webDir, "..", "web-test");

function launches(page) {
  return page.evaluate(() => {
    const text = window.velmoraPage.readData("prefs.json");
    if (!text) return null;
    const v = JSON.parse(text).appStartedNumber;
    return v ? v.int : null;
  });
}

// The live region beside the canvas as Chromium's accessibility tree has it: the text of every node below
// the "status" node, in order.
async function liveRegion(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const live = nodes.find((n) => n.role && n.role.value === "status");
  if (!live) return null;
  const texts = [];
  const walk = (n) => {
    if (n.role && n.role.value === "StaticText" && n.name) texts.push(n.name.value);
    for (const id of n.childIds || []) if (byId.has(id)) walk(byId.get(id));
  };
  walk(live);
  return texts.join("");
}

// The picture is a drawn menu: many colours, not one flat fill.
function describe(png) {
  const { width, height, pixels } = readPng(png);
  const colours = new Set();
  let sum = 0, sumSq = 0;
  for (let i = 0; i < width * height; i += 7) {
    const r = pixels[i * 4], g = pixels[i * 4 + 1], b = pixels[i * 4 + 2];
    colours.add((r << 16) | (g << 8) | b);
    const l = 0.299 * r + 0.587 * g + 0.114 * b;
    sum += l;
    sumSq += l * l;
  }
  const n = Math.ceil((width * height) / 7);
  return { width, height, colours: colours.size, spread: Math.sqrt(sumSq / n - (sum / n) ** 2) };
}

// What the data folder holds in the browser's storage (IndexedDB, as the page stores it): each stored
// file's path and size, read straight from the database.
function storedFiles(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/data");
        open.onerror = () => reject(new Error("no database"));
        open.onsuccess = () => {
          const db = open.result;
          const files = {};
          const t = db.transaction(["FILE_DATA"], "readonly");
          const cursor = t.objectStore("FILE_DATA").openCursor();
          cursor.onsuccess = (e) => {
            const c = e.target.result;
            if (!c) return resolve(files);
            files[c.key] = c.value.contents ? c.value.contents.length : 0;
            c.continue();
          };
          cursor.onerror = () => reject(new Error("cannot read the database"));
        };
      })
  );
}

// The game's frames against the browser's animation frames over `ms`.
function framePacing(page, ms) {
  return page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const game0 = window.velmoraPage.frames.length;
        let raf = 0;
        const tick = () => {
          raf++;
          if (!done) requestAnimationFrame(tick);
        };
        let done = false;
        requestAnimationFrame(tick);
        setTimeout(() => {
          done = true;
          resolve({ game: window.velmoraPage.frames.length - game0, raf });
        }, ms);
      }),
    ms
  );
}

// The server's answer to a GET of `address` with these request headers: status, headers, body length.
function get(address, headers) {
  return new Promise((resolve, reject) => {
    http.get(address, { headers }, (r) => {
      let n = 0;
      r.on("data", (d) => (n += d.length));
      r.on("end", () => resolve({ status: r.statusCode, headers: r.headers, bytes: n }));
    }).on("error", reject);
  });
}

async function main() {
  const server = await serve();
  const browser = await launch();
  const problems = [];
  const fail = (text) => {
    problems.push(text);
    console.error("web test: FAIL " + text);
  };
  fs.mkdirSync(out, { recursive: true });

  // A new browser context (its own storage) with the page loaded up to Main; what goes wrong on the
  // console is collected for the end.
  const consoleErrors = [];
  async function open(options, label) {
    const context = await browser.newContext({ acceptDownloads: true, ...options });
    const page = await context.newPage();
    page.logs = [];
    page.on("console", (m) => {
      page.logs.push({ type: m.type(), text: m.text() });
      if (m.type() === "error") consoleErrors.push(label + ": " + m.text() + " " + JSON.stringify(m.location()));
    });
    page.on("pageerror", (e) => consoleErrors.push(label + ": uncaught: " + e.message));
    page.on("crash", () => fail(label + ": the page's renderer crashed"));
    page.on("requestfailed", (r) => {
      if (!r.url().includes(kRemoteHost) && !/ERR_ABORTED/.test(r.failure() && r.failure().errorText))
        consoleErrors.push(label + ": request failed: " + r.url());
    });
    page.downloads = [];
    page.on("download", (d) => page.downloads.push(d.suggestedFilename()));
    await page.goto(server.url);
    await waitForScene(page, "Main", 120000);
    return { context, page };
  }
  const walk = async (page, steps) => {
    for (const [object, scene] of steps) {
      await page.waitForTimeout(1500);
      await clickObject(page, object);
      await waitForScene(page, scene, 30000);
    }
    await page.waitForTimeout(2000);
  };
  // VELMORA_WEB_ONLY=text runs only the checks whose name holds the text (while working on one).
  const only = process.env.VELMORA_WEB_ONLY || "";
  const check = async (name, fn) => {
    if (!name.includes(only)) return;
    const t0 = Date.now();
    try {
      await fn();
    } catch (e) {
      fail(name + ": " + (e && e.message ? e.message : e));
    }
    console.log("web test: " + name + " (" + ((Date.now() - t0) / 1000).toFixed(1) + " s)");
  };

  try {
    await check("menus, back key, launches, letterbox, pacing, log", async () => {
      const { context, page } = await open({ viewport: { width: 720, height: 1280 } }, "menus");
      if (!(await page.evaluate(() => window.crossOriginIsolated)))
        fail("the page is not cross-origin isolated: the server's headers are missing");
      // The menu arrives by animation.
      await page.waitForTimeout(2500);
      const canvas = page.locator("#canvas");
      const mainShot = await canvas.screenshot();

      // The frames come on animation frames, not on a timer faster than the display.
      const pace = await framePacing(page, 2000);
      console.log("web test: 2 s in Main: " + pace.game + " game frames, " + pace.raf + " animation frames");
      if (Math.abs(pace.game - pace.raf) > 0.1 * pace.raf)
        fail("the game ran " + pace.game + " frames in 2 s against the browser's " + pace.raf + " animation frames");

      // Offline, the network check's line of every frame is written once, not once a frame, and only as
      // the debug level: the console's warnings are left for real trouble.
      const logsBefore = page.logs.length;
      await context.setOffline(true);
      await page.waitForTimeout(3500);
      await context.setOffline(false);
      await page.waitForTimeout(1000);
      const offlineLogs = page.logs.slice(logsBefore);
      console.log("web test: 3.5 s offline wrote " + offlineLogs.length + " console lines");
      if (offlineLogs.length > 30) fail("3.5 s offline wrote " + offlineLogs.length + " lines to the console");
      // (Chromium's own notice about SDL's audio node is not the game's.)
      const warnings = page.logs.filter((l) => l.type === "warning" && !/ScriptProcessorNode/.test(l.text));
      if (warnings.length) fail("debug lines went to console.warn, as " + JSON.stringify(warnings[0].text));
      if (!offlineLogs.some((l) => l.type === "debug")) fail("offline, no debug line reached the console");
      if (!offlineLogs.some((l) => /more times\]$/.test(l.text))) fail("the count of the repeated offline line was not written once it stopped");

      // A page never ends itself: the back key in Main leaves the game running there.
      await page.keyboard.press("Escape");
      await page.waitForTimeout(1500);
      const after = await page.evaluate(() => ({
        scene: window.velmoraPage.scene,
        frames: window.velmoraPage.frames.length,
        message: document.getElementById("message").style.display,
      }));
      await page.waitForTimeout(500);
      const later = await page.evaluate(() => window.velmoraPage.frames.length);
      if (after.scene !== "Main" || after.message === "block" || later <= after.frames)
        fail("Escape in Main stopped the game (scene " + after.scene + ", frames " + after.frames + " then " + later + ")");

      await clickObject(page, "Canvas/MainMenu/PlayButton");
      await waitForScene(page, "GirlSelection", 30000);
      await page.waitForTimeout(2500);
      const shot = await canvas.screenshot();
      fs.writeFileSync(path.join(out, "girl_selection.png"), shot);
      fs.writeFileSync(path.join(out, "main.png"), mainShot);
      const d = describe(shot), m = describe(mainShot);
      console.log("web test: GirlSelection picture " + d.width + "x" + d.height + ", " + d.colours + " colours, spread " + d.spread.toFixed(1));
      if (d.colours < 200 || d.spread < 10) fail("the GirlSelection picture looks blank");
      if (Buffer.compare(shot, mainShot) === 0) fail("the picture did not change from Main to GirlSelection");
      if (m.colours < 200) fail("the Main picture looks blank");

      // The back key: Escape opens the back pop-up, the browser's back gesture closes it, and the page stays.
      const shown = () => page.evaluate(() => window.velmoraPage.centre("Canvas/PopUpBack").shown);
      await page.keyboard.press("Escape");
      await page.waitForTimeout(1500);
      if (!(await shown())) fail("Escape did not open the back pop-up in GirlSelection");
      await page.evaluate(() => history.back());
      await page.waitForTimeout(2500);
      if (await shown()) fail("the browser's back gesture did not close the back pop-up");
      if ((await page.evaluate(() => window.velmoraPage.scene)) !== "GirlSelection")
        fail("the browser's back gesture left GirlSelection");

      // Another launch: the count kept in the browser's storage goes up by one.
      await waitFor(page, "the data folder to be saved", () => !window.Module.velmoraData.running, null, 10000);
      const before = await launches(page);
      await page.reload();
      await waitForScene(page, "Main", 120000);
      await waitFor(page, "the launch to be counted", () => window.velmoraPage.readData("prefs.json") !== null, null, 20000);
      const now = await launches(page);
      console.log("web test: launches " + before + " -> " + now);
      if (!(before >= 1 && now === before + 1)) fail("the launch count went from " + before + " to " + now + " across a reload");

      // A landscape window: the canvas becomes the largest 9:16 box that fits, centred, with bars beside it.
      await page.setViewportSize({ width: 1280, height: 720 });
      await page.waitForTimeout(1000);
      const box = await canvas.boundingBox();
      console.log("web test: canvas in a 1280x720 window: " + JSON.stringify(box));
      if (Math.abs(box.height - 720) > 1 || Math.abs(box.width - 405) > 1 || Math.abs(box.x - (1280 - box.width) / 2) > 1)
        fail("the canvas is not letterboxed at 9:16 in a landscape window");
      fs.writeFileSync(path.join(out, "landscape.png"), await page.screenshot());
      await context.close();
    });

    // At a device pixel ratio above 1 the canvas still fills its box, with a backing store of the screen's
    // pixels up to the game's 1080 x 1920, and a tap on PLAY lands on PLAY.
    for (const c of [
      { w: 390, h: 844, dpr: 3, touch: true, box: [389, 693], pixels: [1080, 1920] },
      { w: 720, h: 1280, dpr: 2, touch: false, box: [720, 1280], pixels: [1080, 1920] },
      { w: 360, h: 640, dpr: 1.5, touch: true, box: [360, 640], pixels: [540, 960] },
    ]) {
      await check("a " + c.w + "x" + c.h + " viewport at DPR " + c.dpr, async () => {
        const { context, page } = await open(
          { viewport: { width: c.w, height: c.h }, deviceScaleFactor: c.dpr, hasTouch: c.touch, isMobile: c.touch },
          "DPR " + c.dpr
        );
        await page.waitForTimeout(2500);
        const got = await page.evaluate(() => {
          const e = document.getElementById("canvas"), r = e.getBoundingClientRect();
          return { x: r.left, y: r.top, w: r.width, h: r.height, pw: e.width, ph: e.height };
        });
        console.log("web test: DPR " + c.dpr + " canvas " + JSON.stringify(got));
        const [bw, bh] = c.box;
        if (Math.abs(got.w - bw) > 1 || Math.abs(got.h - bh) > 1 || Math.abs(got.x - (c.w - got.w) / 2) > 1 || Math.abs(got.y - (c.h - got.h) / 2) > 1)
          fail("at " + c.w + "x" + c.h + " DPR " + c.dpr + " the canvas is " + got.w + "x" + got.h + " at (" + got.x + ", " + got.y + "), not the " + bw + "x" + bh + " box");
        if (got.pw !== c.pixels[0] || got.ph !== c.pixels[1])
          fail("at DPR " + c.dpr + " the canvas's backing store is " + got.pw + "x" + got.ph + ", not " + c.pixels.join("x"));
        const at = await page.evaluate(() => window.velmoraPage.centre("Canvas/MainMenu/PlayButton"));
        if (c.touch) await page.touchscreen.tap(at.x, at.y);
        else await page.mouse.click(at.x, at.y);
        await waitForScene(page, "GirlSelection", 15000).catch(() => fail("at DPR " + c.dpr + " a tap on PLAY did not reach GirlSelection"));
        if (c.dpr === 3) fs.writeFileSync(path.join(out, "phone.png"), await page.screenshot());
        await context.close();
      });
    }

    // A screen reader hears the focused control and the scene that comes in, in the page's language.
    await check("the live region", async () => {
      const { context, page } = await open({ viewport: { width: 720, height: 1280 } }, "live region");
      await page.waitForTimeout(2500);
      const cdp = await context.newCDPSession(page);
      await cdp.send("Accessibility.enable");
      const lang = await page.evaluate(() => document.documentElement.lang);
      if (lang !== "en") fail("the page's lang is \"" + lang + "\", not the game's \"en\"");
      await page.locator("#canvas").focus();
      await page.keyboard.press("Tab");
      await page.waitForTimeout(500);
      const afterTab = await liveRegion(cdp);
      console.log("web test: live region after Tab: " + JSON.stringify(afterTab));
      if (afterTab !== "Free gift") fail("after a Tab the live region says " + JSON.stringify(afterTab) + ", not \"Free gift\"");
      await clickObject(page, "Canvas/MainMenu/PlayButton");
      await waitForScene(page, "GirlSelection", 30000);
      await page.waitForTimeout(2500);
      const afterScene = await liveRegion(cdp);
      console.log("web test: live region in GirlSelection: " + JSON.stringify(afterScene));
      if (!afterScene || !afterScene.startsWith("Choose your girl"))
        fail("after the scene change the live region says " + JSON.stringify(afterScene) + ", not \"Choose your girl\"");
      await context.close();
    });

    // A look saved to the closet is in the browser's storage a second later: a reload then has it.
    await check("a saved look across a reload", async () => {
      const { context, page } = await open({ viewport: { width: 720, height: 1280 } }, "closet");
      await walk(page, [
        ["Canvas/MainMenu/PlayButton", "GirlSelection"],
        ["Canvas/CharacterScroll/Content/Girl0/SelectButton", "DressUp"],
      ]);
      await clickObject(page, "Canvas/LookTools/RandomButton");
      await page.waitForTimeout(800);
      await clickObject(page, "Canvas/LookTools/SaveButton");
      const closet = () => {
        const t = window.velmoraPage.readData("looks.json");
        let thumbnail = false;
        try {
          thumbnail = window.Module.FS.readdir("/data/looks").some((n) => n.startsWith("look-") && n.endsWith(".png"));
        } catch (e) {}
        return { looks: t ? JSON.parse(t).looks.length : 0, thumbnail };
      };
      await waitFor(page, "the look to be written", (f) => {
        const c = eval(f)();
        return c.looks > 0 && c.thumbnail;
      }, closet.toString(), 10000);
      await page.waitForTimeout(1000);
      await page.reload();
      await waitForScene(page, "Main", 120000);
      await waitFor(page, "the data folder to be read back", () => window.Module.velmoraData.state === 1, null, 10000);
      const kept = await page.evaluate(closet);
      if (kept.looks !== 1 || !kept.thumbnail)
        fail("a look saved 1 s before a reload is gone: " + kept.looks + " looks, thumbnail " + kept.thumbnail);
      await context.close();
    });

    // A picture the player keeps: one download with the desktop's name, and the dialog's Save of the same
    // picture downloads nothing more; ten pictures later the site's storage holds the game's data only.
    await check("camera pictures and the site's storage", async () => {
      const { context, page } = await open({ viewport: { width: 720, height: 1280 } }, "camera");
      await walk(page, [
        ["Canvas/MainMenu/PlayButton", "GirlSelection"],
        ["Canvas/CharacterScroll/Content/Girl0/SelectButton", "DressUp"],
        ["Canvas/NextButton", "BoySelection"],
      ]);
      const dialog = "Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/";
      const shown = (p) => page.evaluate((p) => window.velmoraPage.centre(p).shown, p);
      // The camera's message stands over the dialog until its OK is pressed.
      const closeMessage = async () => {
        const ok = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk";
        if (await shown(ok)) {
          await clickObject(page, ok);
          await page.waitForTimeout(1500);
        }
      };
      for (let n = 1; n <= 10; n++) {
        await clickObject(page, "Canvas/CameraButton");
        await waitFor(page, "the picture's dialog", (p) => window.velmoraPage.centre(p).shown, dialog + "ButtonSave", 15000);
        await page.waitForTimeout(1500);
        await closeMessage();
        if (n === 1) {
          if (page.downloads.length !== 1 || !/^Fizzmoro .*[.]png$/.test(page.downloads[0] || ""))
            fail("the camera's picture arrived as " + JSON.stringify(page.downloads) + ", not one download named as on the desktop");
          await clickObject(page, dialog + "ButtonSave");
          await page.waitForTimeout(2500);
          if (page.downloads.length !== 1) fail("Save in the dialog downloaded the camera's picture again: " + JSON.stringify(page.downloads));
          await closeMessage();
        }
        if (await shown(dialog + "ButtonClose")) await clickObject(page, dialog + "ButtonClose");
        await page.waitForTimeout(1500);
        if (await shown(dialog + "ButtonClose")) throw new Error("the picture's dialog did not close");
      }
      if (page.downloads.length !== 10) fail("ten pictures gave " + page.downloads.length + " downloads");
      // The tab keeps no copy of a downloaded picture in the gallery folder (each is some 2 MB of memory).
      const left = await page.evaluate(() => {
        const FS = window.Module.FS, found = [];
        const walk = (dir) => {
          for (const n of FS.readdir(dir)) {
            if (n === "." || n === "..") continue;
            const p = dir + "/" + n;
            if (FS.isDir(FS.stat(p).mode)) walk(p);
            else found.push(p);
          }
        };
        try {
          walk(window.Module.velmoraGallery || "/home/web_user/Pictures");
        } catch (e) {}
        return found;
      });
      if (left.length) fail("the gallery folder still holds " + left.length + " pictures, as " + left[0]);
      // Going to the background stores what the game keeps for the next visit.
      await page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
      await page.waitForTimeout(2000);
      const stored = await storedFiles(page);
      const bytes = Object.values(stored).reduce((a, b) => a + b, 0);
      const pictures = Object.keys(stored).filter((p) => /[.]png$/.test(p) && !p.startsWith("/data/looks/"));
      console.log("web test: after ten pictures the site's storage holds " + bytes + " bytes in " + Object.keys(stored).length + " entries");
      if (bytes > kStorageBudgetBytes) fail("after ten pictures the site's storage holds " + bytes + " bytes, over its budget");
      if (pictures.length) fail("the site's storage keeps the player's pictures: " + pictures.slice(0, 3).join(", "));
      await context.close();
    });

    // The game installs as an app: a manifest with its icons, a service worker that keeps the build, a
    // second visit served from it; the files go out compressed, the versioned ones cached for good.
    await check("the installable game", async () => {
      const { context, page } = await open(
        { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, "install");
      const manifest = await page.evaluate(async () => {
        const r = await fetch(document.querySelector("link[rel=manifest]").href);
        return r.json();
      });
      if (manifest.display !== "standalone" || manifest.orientation !== "portrait" || !manifest.name ||
          !manifest.short_name || !manifest.theme_color || !manifest.background_color)
        fail("the manifest lacks what an installed app needs: " + JSON.stringify(manifest));
      for (const side of [192, 512]) {
        const icon = (manifest.icons || []).find((i) => i.sizes === side + "x" + side);
        const png = icon && (await page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.src));
        const got = png && readPng(Buffer.from(png));
        if (!got || got.width !== side || got.height !== side) fail("the manifest has no " + side + " px icon");
      }
      await waitFor(page, "the service worker", () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active)), null, 60000);
      const fromWorker = {};
      page.on("response", (r) => {
        const name = new URL(r.url()).pathname.slice(1);
        if (/^velmora\.(js|wasm|data)$/.test(name)) fromWorker[name] = r.fromServiceWorker();
      });
      await page.reload();
      await waitForScene(page, "Main", 120000);
      console.log("web test: second visit, from the service worker: " + JSON.stringify(fromWorker));
      for (const name of ["velmora.js", "velmora.wasm", "velmora.data"])
        if (!fromWorker[name]) fail("the second visit did not take " + name + " from the service worker");
      // Offline, the page and every package come from the worker's cache (the game then stops its time
      // and shows its alert, as specified, so the intro is as far as it goes).
      await waitFor(page, "the content packages", () => window.velmoraPage.packages.next === window.velmoraPage.packages.order.length &&
        window.velmoraPage.packages.order.every((n) => window.velmoraPage.packages.loaded[n]), null, 60000);
      await context.setOffline(true);
      await page.reload();
      await waitFor(page, "the first frame offline", () => window.velmoraPage.firstFrameMs > 0, null, 60000).catch(() =>
        fail("offline, the page did not start from the service worker's cache"));
      await waitFor(page, "the content packages offline", () => window.velmoraPage.packages.order.length > 0 &&
        window.velmoraPage.packages.order.every((n) => window.velmoraPage.packages.loaded[n]), null, 60000).catch(() =>
        fail("offline, the content packages did not come from the service worker's cache"));
      await context.setOffline(false);

      const build = await page.evaluate(() => window.velmoraPage.build);
      const wasm = await get(server.url + "velmora.wasm?v=" + build, { "Accept-Encoding": "gzip, deflate, br" });
      const gz = await get(server.url + "velmora.wasm?v=" + build, { "Accept-Encoding": "gzip" });
      const plain = await get(server.url + "velmora.wasm?v=" + build, {});
      const index = await get(server.url, { "Accept-Encoding": "br" });
      console.log("web test: velmora.wasm " + plain.bytes + " bytes, " + gz.bytes + " gzip, " + wasm.bytes + " brotli");
      if (wasm.headers["content-encoding"] !== "br" || wasm.bytes >= plain.bytes / 2) fail("velmora.wasm is not sent with brotli");
      if (gz.headers["content-encoding"] !== "gzip") fail("velmora.wasm is not sent with gzip to a browser without brotli");
      if (plain.headers["content-encoding"]) fail("velmora.wasm is sent compressed to a browser that accepts nothing");
      if (!/immutable/.test(wasm.headers["cache-control"] || "") || !/no-cache/.test(index.headers["cache-control"] || ""))
        fail("cache lifetimes: the versioned wasm " + JSON.stringify(wasm.headers["cache-control"]) + ", the page " + JSON.stringify(index.headers["cache-control"]));
      await context.close();
    });

    const unexpected = consoleErrors.filter((e) => !e.includes(kRemoteHost));
    for (const e of unexpected) fail("console: " + e);
  } finally {
    await browser.close();
    server.stop();
  }
  if (problems.length) {
    console.error("web test: " + problems.length + " problem(s)");
    process.exit(1);
  }
  console.log("web test: passed");
}

main().catch((e) => {
  console.error("web test: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
