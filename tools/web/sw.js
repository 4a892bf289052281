// The game's service worker: one cache per build, named by the build's version, holding every file of
// that build under its versioned address. The page is asked of the network first (so a new build is seen
// at once) and of the cache when there is no network; everything else comes from the cache.
//
// Installing copies what the first frame needs, which the visit has just fetched (the browser's own cache
// answers: those addresses never change). The later content packages are kept as they pass through, so a
// first visit over a slow link downloads nothing twice. A new build's worker fills its own cache and waits
// until no page of the old build is open, then removes the old cache and takes the open pages: a page never
// mixes one build's velmora.wasm with another's velmora.data.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "velmora-" + VERSION;
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((n) => n.startsWith("velmora-") && n !== CACHE).map((n) => caches.delete(n)))
      )
      .then(() => self.clients.claim())
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.open(CACHE).then((cache) => cache.match("./"))));
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request).then(
        (hit) =>
          hit ||
          fetch(request).then((response) => {
            // This build's files are kept as they pass; another build's are only passed on.
            if (response.ok && url.searchParams.get("v") === VERSION) cache.put(request, response.clone());
            return response;
          })
      )
    )
  );
});
