// The web build played in Chromium: the page loads from the local server, the intro leads to Main, a Tab
// is read out by the live region beside the canvas, a click on PLAY reaches GirlSelection (read out too) and the picture is the menu's, a reload counts one more launch (the
// data folder kept in the browser's storage), and the console has no error but the remote document's,
// which cannot be fetched offline.
"use strict";
const fs = require("fs");
const path = require("path");
const { serve, launch, waitFor, waitForScene, clickObject, readPng, webDir } = require("./browser.cjs");

// The remote promotion document's host (content/settings.json): offline, the browser reports it missing.
const kRemoteHost = "config.velmora.example";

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

async function main() {
  const server = await serve();
  const browser = await launch();
  const problems = [];
  const fail = (text) => {
    problems.push(text);
    console.error("web test: FAIL " + text);
  };
  try {
    const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
    const page = await context.newPage();
    const consoleErrors = [];
    page.on("console", (m) => {
      if (m.type() === "error") consoleErrors.push(m.text() + " " + JSON.stringify(m.location()));
    });
    page.on("pageerror", (e) => consoleErrors.push("uncaught: " + e.message));
    page.on("crash", () => fail("the page's renderer crashed"));
    page.on("requestfailed", (r) => {
      if (!r.url().includes(kRemoteHost)) consoleErrors.push("request failed: " + r.url());
    });

    await page.goto(server.url);
    const bootOk = await page.evaluate(() => window.crossOriginIsolated);
    if (!bootOk) fail("the page is not cross-origin isolated: the server's headers are missing");
    await waitForScene(page, "Main", 120000);
    // The menu arrives by animation.
    await page.waitForTimeout(2500);
    const canvas = page.locator("#canvas");
    const mainShot = await canvas.screenshot();

    // A screen reader hears the focused control and the scene that comes in, in the page's language.
    const cdp = await context.newCDPSession(page);
    await cdp.send("Accessibility.enable");
    const lang = await page.evaluate(() => document.documentElement.lang);
    if (lang !== "en") fail("the page's lang is \"" + lang + "\", not the game's \"en\"");
    await canvas.focus();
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
    const shot = await canvas.screenshot();
    const out = path.join(webDir, "..", "web-test");
    fs.mkdirSync(out, { recursive: true });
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
    await waitFor(page, "the launch to be counted", () => {
      const t = window.velmoraPage.readData("prefs.json");
      return t !== null;
    }, null, 20000);
    const after = await launches(page);
    console.log("web test: launches " + before + " -> " + after);
    if (!(before >= 1 && after === before + 1)) fail("the launch count went from " + before + " to " + after + " across a reload");

    // A landscape window: the canvas becomes the largest 9:16 box that fits, centred, with bars beside it.
    await page.setViewportSize({ width: 1280, height: 720 });
    await page.waitForTimeout(1000);
    const box = await canvas.boundingBox();
    console.log("web test: canvas in a 1280x720 window: " + JSON.stringify(box));
    if (Math.abs(box.height - 720) > 1 || Math.abs(box.width - 405) > 1 || Math.abs(box.x - (1280 - box.width) / 2) > 1)
      fail("the canvas is not letterboxed at 9:16 in a landscape window");
    fs.writeFileSync(path.join(out, "landscape.png"), await page.screenshot());

    const unexpected = consoleErrors.filter((e) => !e.includes(kRemoteHost));
    for (const e of unexpected) fail("console: " + e);
    await context.close();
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
