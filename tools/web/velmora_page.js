// The page around the game: checks what the browser can do, shows the loading bar while velmora.data
// arrives, and the game's own messages. Tests and measurements read window.velmoraPage.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var toast = document.getElementById("toast");
  var page = { scene: "", firstFrameMs: 0, frames: [], errors: [], toasts: [], holds: [], sceneAt: {} };
  // Every file of this build is asked for under the build's version, so caches keep it for good and a
  // new build is a new address.
  var build = (document.currentScript && document.currentScript.dataset.build) || "";
  var versioned = function (name) { return build ? name + "?v=" + build : name; };
  page.build = build;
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
  var log = { last: null, repeats: 0, seen: false };
  function flushRepeats() {
    if (log.repeats) console.debug(log.last + " [" + log.repeats + " more times]");
    log.repeats = 0;
    log.last = null;
  }
  var toastTimer = 0;

  window.Module = {
    canvas: canvas,
    locateFile: function (name) { return versioned(name); },
    setStatus: function (text) {
      // Emscripten reports the data file's progress as "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) fill.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + "%";
    },
    // The game's debug log. A line repeated frame after frame (offline, the network check's) is written
    // once, and the count of its repeats once it stops or another line comes.
    printErr: function (text) {
      log.seen = true;
      if (text === log.last) {
        log.repeats++;
        return;
      }
      flushRepeats();
      log.last = text;
      console.debug(text);
    },
    velmoraToast: function (text) {
      page.toasts.push(text);
      document.getElementById("live").textContent = text;
      toast.textContent = text;
      toast.style.opacity = "1";
      clearTimeout(toastTimer);
      toastTimer = setTimeout(function () { toast.style.opacity = "0"; }, 4000);
    },
    // The focused control, the scene that came in, the messages as they appear.
    velmoraAnnounce: function (text) {
      document.getElementById("live").textContent = text;
    },
    velmoraScene: function (name) {
      page.scene = name;
      page.sceneAt[name] = page.sceneAt[name] || performance.now();
    },
    // A scene held back until its package came in, and for how long.
    velmoraHeld: function (scene, ms) {
      page.holds.push({ scene: scene, ms: ms, at: performance.now() });
    },
    velmoraFrame: function (intervalMs, stepMs) {
      // A frame that did not write the repeated line ends its run.
      if (!log.seen && log.repeats) flushRepeats();
      log.seen = false;
      if (!page.firstFrameMs) {
        page.firstFrameMs = performance.now();
        loading.style.display = "none";
        canvas.focus();
        installWorker();
        loadPackages();
      }
      // Kept whole for a measurement (at most ten minutes of frames), so indices stay valid.
      if (page.frames.length < 100000) page.frames.push([intervalMs, stepMs]);
    },
    velmoraError: function (text) {
      page.errors.push(text);
      show(text);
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

  // The content of later scenes, in packages fetched one after another once the game draws (the order the
  // player meets the scenes: tools/web/packages.py). The game holds a scene back until its package is in.
  var packages = { order: [], scenes: {}, loaded: {}, next: 0 };
  page.packages = packages;
  var packageList = fetch(versioned("packages.json")).then(function (r) { return r.ok ? r.json() : null; })
    .then(function (list) {
      if (list) {
        packages.order = list.order;
        packages.scenes = list.scenes;
        packages.standIns = list.standIns || {};
      }
    })
    .catch(function () {});
  Module.velmoraSceneReady = function (scene) {
    var name = packages.scenes[scene];
    return !name || packages.loaded[name] === true;
  };
  function loadPackages() {
    packageList.then(function () {
      var done = Module.removeRunDependency;
      // The packager's loader ends by removing its run dependency "datafile_NAME.data".
      Module.removeRunDependency = function (id) {
        done(id);
        var m = /^datafile_(.*)[.]data$/.exec(id);
        if (m && packages.order.indexOf(m[1]) >= 0) {
          packages.loaded[m[1]] = true;
          page.packagesAt = page.packagesAt || {};
          page.packagesAt[m[1]] = performance.now();
          next();
        }
      };
      var next = function () {
        if (packages.next >= packages.order.length) return;
        var name = packages.order[packages.next++];
        // The empty stand-ins that gave the game the names of this package's sounds make way for them.
        (packages.standIns[name] || []).forEach(function (file) {
          try {
            Module.FS.unlink(file);
          } catch (e) {}
        });
        var s = document.createElement("script");
        s.src = versioned(name + ".js");
        s.onerror = function () { show("Velmora could not load its pictures (" + name + "). Reload the page to try again."); };
        document.body.appendChild(s);
      };
      next();
    });
  }

  // The service worker keeps this build for the next visit. It is registered once the game draws, so that
  // its copying of the files does not compete with the first visit's start.
  function installWorker() {
    if (!("serviceWorker" in navigator) || !build) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.debug("velmora: no service worker (" + e + ")");
    });
  }

  var script = document.createElement("script");
  script.src = versioned("velmora.js");
  script.onerror = function () { show("velmora.js could not be loaded."); };
  document.body.appendChild(script);
})();
