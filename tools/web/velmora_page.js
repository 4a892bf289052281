// The page around the game: checks what the browser can do, shows the loading bar while velmora.data
// arrives, and the game's own messages. Tests and measurements read window.velmoraPage.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var page = { scene: "", firstFrameMs: 0, frames: [], errors: [] };
  window.velmoraPage = page;

  function show(text) {
    loading.style.display = "none";
    canvas.style.display = "none";
    message.textContent = text;
    message.style.display = "block";
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    show("Velmora needs WebAssembly, which this browser does not have or has switched off.");
    return;
  }
  // The game draws and loads its art on threads, which browsers give only to pages served as isolated
  // (the server sends Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp).
  if (typeof SharedArrayBuffer !== "function" || !window.crossOriginIsolated) {
    show("Velmora needs threads in WebAssembly. This browser has none, or the page was served without the " +
         "headers that allow them (Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy).");
    return;
  }

  canvas.addEventListener("pointerdown", function () { canvas.focus(); });

  window.Module = {
    canvas: canvas,
    setStatus: function (text) {
      // Emscripten reports the data file's progress as "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) fill.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + "%";
    },
    printErr: function (text) {
      console.warn(text);
    },
    // The focused control, the scene that came in, the messages as they appear.
    velmoraAnnounce: function (text) {
      document.getElementById("live").textContent = text;
    },
    velmoraScene: function (name) {
      page.scene = name;
    },
    velmoraFrame: function (intervalMs, stepMs) {
      if (!page.firstFrameMs) {
        page.firstFrameMs = performance.now();
        loading.style.display = "none";
        canvas.focus();
      }
      // Kept whole for a measurement (at most ten minutes of frames), so indices stay valid.
      if (page.frames.length < 100000) page.frames.push([intervalMs, stepMs]);
    },
    velmoraError: function (text) {
      page.errors.push(text);
      show(text);
    },
    velmoraEnded: function () {
      show("Velmora has closed. Reload the page to play again.");
    },
    onAbort: function (what) {
      show("Velmora stopped: " + what);
    },
  };
  page.centre = function (path) {
    var text = Module.ccall("velmora_web_object_centre", "string", ["string"], [path]);
    if (!text) return null;
    var v = JSON.parse(text);
    var r = canvas.getBoundingClientRect();
    // Canvas pixels have their origin at the lower left, y up.
    return { x: r.left + (v[0] / v[2]) * r.width, y: r.top + (1 - v[1] / v[3]) * r.height, shown: v[4] === 1 };
  };
  page.readData = function (name) {
    try {
      return Module.FS.readFile("/data/" + name, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  };

  var script = document.createElement("script");
  script.src = "velmora.js";
  script.onerror = function () { show("velmora.js could not be loaded."); };
  document.body.appendChild(script);
})();
