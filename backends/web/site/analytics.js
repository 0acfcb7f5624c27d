// The page's half of the game's analytics (the game's half is WebAnalytics.cpp, its calls come
// through bridge.js and game.js hands this to the game as Module.sudokuPage.analytics): the copy of
// the outbox in IndexedDB (store "outbox": report id -> {t: time made, r: report text}), the
// requests to the collector, the sender's timer, and the moments a page should send what it
// has: when it is hidden (the last moment a phone reliably gives) and when it goes away.
// The game calls it only with the player's consent given; the API key is never logged.
"use strict";

(function () {
  const STORE = "outbox";
  let timer = 0;
  let listening = false;

  const db = () => (window.Module && Module.sudokuStore && Module.sudokuStore.db) || null;

  function call(name, ...text) {
    const pointers = text.map((t) => (typeof t === "string" ? Module.allocateUTF8(t) : t));
    try {
      Module["_" + name](...pointers);
    } finally {
      text.forEach((t, i) => { if (typeof t === "string") Module._free(pointers[i]); });
    }
  }

  // One write in a transaction of its own; a failure costs only that copy (the report is still
  // in memory and goes out this visit).
  function write(op) {
    const d = db();
    if (!d) return;
    try {
      const tx = d.transaction(STORE, "readwrite");
      op(tx.objectStore(STORE));
      if (tx.commit) tx.commit();
    } catch (e) { /* the store is gone or full */ }
  }

  function headers(key) {
    const h = { "Content-Type": "application/json" };
    if (key) h.Authorization = "Bearer " + key;
    return h;
  }

  // keepalive lets a request outlive the page, but the browser takes at most 64 KiB of them at
  // once: a larger body goes without it.
  function request(endpoint, key, body, signal) {
    const small = new TextEncoder().encode(body).length <= 60000;
    return fetch(endpoint, {
      method: "POST", body, headers: headers(key), keepalive: small, signal,
      credentials: "omit", cache: "no-store", redirect: "error", referrerPolicy: "no-referrer",
    });
  }

  window.sudokuAnalytics = {
    // The reports an earlier visit kept, handed to the game as [[id, time, text], ...].
    load() {
      const d = db();
      const answer = (rows) => call("web_analytics_loaded", JSON.stringify(rows));
      if (!d) { answer([]); return; }
      try {
        const tx = d.transaction(STORE, "readonly");
        const store = tx.objectStore(STORE);
        const keys = store.getAllKeys(), values = store.getAll();
        tx.oncomplete = () => {
          const rows = [];
          for (let i = 0; i < keys.result.length; ++i) {
            const v = values.result[i];
            if (typeof keys.result[i] === "string" && v && typeof v.r === "string" && Number.isFinite(v.t))
              rows.push([keys.result[i], v.t, v.r]);
          }
          answer(rows);
        };
        tx.onerror = () => answer([]);
      } catch (e) {
        answer([]);
      }
    },
    put(id, time, text) { write((s) => s.put({ t: time, r: text }, id)); },
    remove(ids) { write((s) => { for (const id of ids) s.delete(id); }); },
    clear() { write((s) => s.clear()); },

    // One batch; the game hears the status, or 0 and why none came (never the address or key).
    post(ticket, endpoint, key, body) {
      const abort = new AbortController();
      const limit = setTimeout(() => abort.abort(), 10000);
      request(endpoint, key, body, abort.signal)
        .then((r) => call("web_analytics_answer", ticket, r.status, ""))
        .catch((e) => call("web_analytics_answer", ticket, 0, e && e.name === "AbortError" ? "timed out" : "no answer (" + (e && e.name) + ")"))
        .finally(() => clearTimeout(limit));
    },

    // The page goes away: what waits goes with keepalive requests that outlive the page, and
    // no answer is awaited (the reports stay kept; the collector drops repeats by their id).
    // Where fetch cannot outlive the page, a beacon carries it, but only without an API key:
    // a beacon has no headers, and the key is never put into an address.
    farewell(endpoint, key, bodies) {
      const keepalive = "keepalive" in Request.prototype;
      for (const body of bodies) {
        if (keepalive) request(endpoint, key, body).catch(() => {});
        else if (!key && navigator.sendBeacon) navigator.sendBeacon(endpoint, new Blob([body], { type: "text/plain" }));
      }
    },

    // The sender's next round in `ms` (-1: none until something happens).
    timer(ms) {
      clearTimeout(timer);
      timer = 0;
      if (ms >= 0) timer = setTimeout(() => call("web_analytics_tick"), Math.min(ms, 2147483647));
    },

    listen() {
      if (listening) return;
      listening = true;
      document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") call("web_analytics_hidden");
      });
      window.addEventListener("pagehide", () => call("web_analytics_farewell"));
    },
  };
})();
