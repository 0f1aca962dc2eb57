// The page's service worker: it keeps the page's files, so that a visit without a network starts
// the game, and a new build replaces them whole. finish_page.mjs fills it in at every build; its
// version is a digest of the files' content, so a new build is a new worker with a cache of its
// own, and the old cache goes once the new one holds everything.
"use strict";
const kVersion = "@VERSION@";
// What the page starts with and the icons the browser shows it by, fetched when the worker
// installs, each checked against its digest.
const kFiles = [/*@FILES@*/];
const kCachePrefix = "tidepaws-";
const kCache = kCachePrefix + kVersion;

self.addEventListener("install", (event) => {
  // "no-cache": asked of the server every time (a 304 when nothing changed), so that a browser's
  // own cache never hands an old build's file to the new worker.
  const requests = kFiles.map((f) => new Request(f.name, { integrity: f.integrity, cache: "no-cache" }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(kCachePrefix) && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The page's own files come from the cache (the network only if the cache lost one), anything
// else from the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && name === "") name = "index.html";  // the page, whatever its query says
  if (!kFiles.some((f) => f.name === name)) return;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(name)).then((kept) => kept || fetch(request)));
});
