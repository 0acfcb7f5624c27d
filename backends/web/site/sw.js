// The service worker: serves every file of this version from its cache, so the game starts
// without a network after the first visit. The build writes the version and the file list
// below. A new version caches its files beside the old ones and takes over for the next start;
// a running game has loaded everything it needs, so nothing changes under it.
"use strict";
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "sudoku-" + VERSION;
// The daily reminder's schedule and showing (sudokuReminderCore), shared with the page.
try { importScripts("reminders.js"); } catch (e) { /* no reminders, the game still works offline */ }

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith("sudoku-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  const path = url.pathname.slice(scope.pathname.length);
  // The connectivity probe asks the network itself, never the cache.
  if (path === "online") return;
  // The page, also under the share link's address (ofl.php?mode=M&level=L).
  if (event.request.mode === "navigate" || path === "" || path === "index.html" || path === "ofl.php") {
    event.respondWith(caches.open(CACHE).then((c) => c.match("index.html")).then((r) => r || fetch(event.request)));
    return;
  }
  event.respondWith(caches.open(CACHE).then((c) => c.match(event.request, { ignoreSearch: true }))
    .then((r) => r || fetch(event.request)));
});

// The daily reminder: shown by the page through the worker, or by the worker itself when the
// browser wakes it for a periodic sync (granted to an installed app) and a showing is due.
self.addEventListener("periodicsync", (event) => {
  const core = self.sudokuReminderCore;
  if (!core || event.tag !== core.SYNC_TAG) return;
  event.waitUntil(core.openDb().then((db) => core.showDue(db, self.registration).finally(() => db && db.close())));
});

// A tap on the reminder opens the game, or brings the open one to the front.
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  const id = (event.notification.data && event.notification.data.id) || 1;
  event.waitUntil(self.clients.matchAll({ type: "window", includeUncontrolled: true }).then((list) => {
    for (const client of list) {
      client.postMessage({ sudokuReminderClicked: id });
      if ("focus" in client) return client.focus();
    }
    return self.clients.openWindow(self.registration.scope + "?reminder=" + id);
  }));
});
