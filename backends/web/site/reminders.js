// The daily reminder on the web. The game schedules it (WebNotifications -> game.js ->
// sudokuReminders.changed); this file keeps the schedule in IndexedDB (database "sudoku",
// store "reminders": id -> entry) where the service worker reads it too, and shows each due
// showing once, through the service worker's showNotification:
//   - when the game is open at the time (a timer of the page),
//   - on the next open of the same day, when the time has passed and it was not shown yet,
//   - from the service worker's periodic background sync, where the browser grants it to the
//     installed app.
// A showing is claimed in the store before it is shown, so the page and the worker never both
// show it; a showing of an earlier day is not shown late.
//
// Notification permission is asked only after the player has finished a game (a best time of
// Easy, Medium, Hard or Expert was stored), with an explanation on the page first and the
// browser's question only when the player taps "Remind me"; "No thanks" is kept and not asked
// again. Never on the first load, and not in driver pages unless opened with ?reminderOffer=1.
//
// The service worker loads this file too (importScripts) and uses only its first half.
"use strict";

(function (scope) {
  const DB = "sudoku";
  const STORE = "reminders";
  const SYNC_TAG = "sudoku-reminder";
  const DAY = 86400000;

  // ---- Shared with the service worker ----

  // Wall-clock times: the local date and time counted as if they were UTC, so that a day is
  // always 24 hours and a reminder keeps its hour across daylight-saving changes.
  function wallNow() {
    const d = new Date();
    return Date.UTC(d.getFullYear(), d.getMonth(), d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds());
  }
  function realFromWall(wall) {
    const d = new Date(wall);
    return new Date(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds()).getTime();
  }
  const sameDay = (a, b) => Math.floor(a / DAY) === Math.floor(b / DAY);

  // An entry: {id, hour, minute, interval (seconds), title, body, first (wall ms of the first
  // showing), shown (wall ms of the showing shown last, or null)}.
  function firstShowing(hour, minute, now) {
    const today = Math.floor(now / DAY) * DAY + (hour * 60 + minute) * 60000;
    return today < now ? today + DAY : today;
  }
  const step = (e) => Math.max(60, Number(e.interval) || 86400) * 1000;
  function latestShowing(e, now) {
    if (!(now >= e.first)) return null;
    return e.first + Math.floor((now - e.first) / step(e)) * step(e);
  }
  function nextShowing(e, now) {
    const latest = latestShowing(e, now);
    return latest === null ? e.first : latest + step(e);
  }
  // The showing to show now: the latest one that has come, not shown yet, and of today.
  function dueShowing(e, now) {
    const at = latestShowing(e, now);
    return at !== null && !(e.shown >= at) && sameDay(at, now) ? at : null;
  }

  function done(request) {
    return new Promise((ok, fail) => {
      request.onsuccess = () => ok(request.result);
      request.onerror = () => fail(request.error);
    });
  }
  function finished(tx) {
    return new Promise((ok, fail) => {
      tx.oncomplete = () => ok();
      tx.onabort = tx.onerror = () => fail(tx.error);
    });
  }

  // The game's database, for the worker: never made or upgraded here (that is the page's), and
  // closed at once when a newer page wants to upgrade it.
  function openDb() {
    return new Promise((ok) => {
      let request;
      try { request = indexedDB.open(DB); } catch (e) { ok(null); return; }
      request.onupgradeneeded = () => request.transaction.abort();
      request.onerror = () => ok(null);
      request.onsuccess = () => {
        const db = request.result;
        db.onversionchange = () => db.close();
        if (db.objectStoreNames.contains(STORE)) ok(db);
        else { db.close(); ok(null); }
      };
    });
  }

  async function readAll(db) {
    const tx = db.transaction(STORE, "readonly");
    return done(tx.objectStore(STORE).getAll());
  }

  // Claims every due showing (marks it shown) in one transaction and returns their entries.
  async function claimDue(db, now) {
    const tx = db.transaction(STORE, "readwrite");
    const store = tx.objectStore(STORE);
    const claimed = [];
    for (const e of await done(store.getAll())) {
      const at = dueShowing(e, now);
      if (at === null) continue;
      e.shown = at;
      store.put(e, e.id);
      claimed.push(e);
    }
    await finished(tx);
    return claimed;
  }

  function show(registration, e) {
    return registration.showNotification(e.title, {
      body: e.body, tag: "sudoku-reminder-" + e.id, data: { id: e.id }, icon: "icons/icon-192.png",
    });
  }

  // Shows what is due; only when the player allows notifications and a worker can show them,
  // so a showing that could not be shown is not marked as shown.
  async function showDue(db, registration) {
    if (!db || !registration || typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    const claimed = await claimDue(db, wallNow());
    await Promise.all(claimed.map((e) => show(registration, e).catch(() => {})));
    return claimed.length;
  }

  const core = { SYNC_TAG, wallNow, firstShowing, nextShowing, dueShowing, openDb, showDue };
  scope.sudokuReminderCore = core;

  if (typeof document === "undefined") return;  // the service worker takes the part above

  // ---- The page ----

  const params = new URLSearchParams(location.search);
  const driverPage = params.get("driver") === "1";
  const offerWanted = !driverPage || params.get("reminderOffer") === "1";
  const OFFER_KEY = "sudoku-reminder-offer";  // "asked" or "declined": not offered again

  // A tap on a reminder that opened this page: taken from the address at once, so a reload is
  // not another tap.
  const openedBy = Number(params.get("reminder"));
  if (params.has("reminder")) {
    params.delete("reminder");
    const q = params.toString();
    history.replaceState(history.state, "", location.pathname + (q ? "?" + q : "") + location.hash);
  }


  let db = null;
  let chain = null;  // every change and check runs after the one before
  let timer = 0;
  let ready = null;  // resolves when the game runs and its store is open
  const entries = new Map();  // what the page knows of the schedule, for the offer's text

  function later(step) {
    chain = (chain || ready).then(step).catch((e) => console.log("reminders: " + (e && e.message || e)));
    return chain;
  }

  // The worker that shows the reminders, once it is active (before that it cannot show any).
  const registration = () => ("serviceWorker" in navigator ? navigator.serviceWorker.getRegistration() : Promise.resolve(null))
    .then((reg) => (reg && reg.active ? reg : null), () => null);

  async function check() {
    if (!db) return;
    await showDue(db, await registration());
    arm(await readAll(db));
  }

  // The page's timer for the next showing; at most an hour, so a changed clock is noticed.
  function arm(all) {
    clearTimeout(timer);
    entries.clear();
    for (const e of all) entries.set(e.id, e);
    if (!all.length) return;
    const now = wallNow();
    const next = Math.min(...all.map((e) => nextShowing(e, now)));
    const wait = Math.max(1000, Math.min(realFromWall(next) - Date.now() + 500, 3600000));
    timer = setTimeout(() => later(check), wait);
  }

  // The game's schedule, replacing what was kept. What was due under the old one is shown
  // first: the game schedules at every start, from the next coming showing.
  async function update(all) {
    if (!db) return;
    await showDue(db, await registration());
    const now = wallNow();
    const tx = db.transaction(STORE, "readwrite");
    const store = tx.objectStore(STORE);
    const kept = new Map((await done(store.getAll())).map((e) => [e.id, e]));
    for (const e of kept.values()) if (!(e.id in all)) store.delete(e.id);
    for (const n of Object.values(all)) {
      const id = Number(n.id);
      if (!Number.isInteger(id)) continue;
      const hour = Math.min(23, Math.max(0, n.hour | 0)), minute = Math.min(59, Math.max(0, n.minute | 0));
      const before = kept.get(id);
      store.put({
        id, hour, minute, interval: Number(n.interval) || 86400, title: String(n.title), body: String(n.body),
        first: firstShowing(hour, minute, now), shown: before ? before.shown : null,
      }, id);
    }
    await finished(tx);
    await keepSync(Object.keys(all).length > 0);
    arm(await readAll(db));
  }

  // Periodic background sync, where the browser grants it (to an installed app): the worker
  // then shows a due reminder while no page is open.
  async function keepSync(wanted) {
    const reg = await registration();
    if (!reg || !reg.periodicSync) return;
    if (wanted && typeof Notification !== "undefined" && Notification.permission === "granted") {
      const status = await navigator.permissions.query({ name: "periodic-background-sync" }).catch(() => null);
      if (status && status.state === "granted") {
        await reg.periodicSync.register(SYNC_TAG, { minInterval: 3600000 });
        return;
      }
    }
    await reg.periodicSync.unregister(SYNC_TAG).catch(() => {});
  }

  // A tap on a reminder: the game's handler runs (it needs the game started).
  function clicked(id) {
    if (!Number.isInteger(id) || id <= 0) return;
    ready.then(() => {
      Module._web_reminder_clicked(id);
      window.sudokuGame.wake();
    });
  }

  // ---- Asking for permission ----

  function offerable() {
    let answered = null;
    try { answered = localStorage.getItem(OFFER_KEY); } catch (e) { answered = "unknown"; }
    return offerWanted && !answered && "Notification" in window && Notification.permission === "default" &&
      "serviceWorker" in navigator && entries.size > 0 && !document.getElementById("reminderOffer");
  }

  function remember(answer) {
    try { localStorage.setItem(OFFER_KEY, answer); } catch (e) { /* asked again next time */ }
  }

  function offer() {
    if (!offerable()) return;
    // The offer's texts, from the game's localisation files through the page (game.js).
    const t = Module.sudokuPage.pageText();
    const text = { title: t.reminder_offer_title, text: t.reminder_offer_text, yes: t.reminder_offer_yes, no: t.reminder_offer_no };
    const e = entries.values().next().value;
    const time = new Date(2000, 0, 1, e.hour, e.minute).toLocaleTimeString(navigator.languages || undefined, { hour: "numeric", minute: "2-digit" });
    const style = document.createElement("style");
    style.textContent = `
      #reminderOffer { position: fixed; left: 12px; right: 12px; z-index: 3; max-width: 460px; margin: 0 auto;
        bottom: calc(env(safe-area-inset-bottom, 0px) + 12px); padding: 14px 16px; border-radius: 14px;
        background: #2B3A55; color: #fff; font: 15px/1.4 Roboto, "Noto Sans", Arial, sans-serif;
        box-shadow: 0 4px 16px rgba(0, 0, 0, .35); touch-action: manipulation; }
      #reminderOffer h2 { margin: 0 0 4px; font-size: 16px; }
      #reminderOffer p { margin: 0 0 12px; }
      #reminderOffer div { display: flex; gap: 10px; justify-content: flex-end; }
      #reminderOffer button { font: inherit; font-weight: 600; border: 0; border-radius: 10px; padding: 9px 14px;
        cursor: pointer; touch-action: manipulation; }
      #reminderYes { background: #fff; color: #2B3A55; }
      #reminderNo { background: transparent; color: #fff; }`;
    const card = document.createElement("section");
    card.id = "reminderOffer";
    card.setAttribute("role", "dialog");
    card.setAttribute("aria-labelledby", "reminderTitle");
    const title = document.createElement("h2");
    title.id = "reminderTitle";
    title.textContent = text.title;
    const body = document.createElement("p");
    body.textContent = text.text.replace("{time}", time);
    const buttons = document.createElement("div");
    const no = document.createElement("button");
    no.id = "reminderNo";
    no.textContent = text.no;
    const yes = document.createElement("button");
    yes.id = "reminderYes";
    yes.textContent = text.yes;
    buttons.append(no, yes);
    card.append(title, body, buttons);
    // Keys pressed on the card are the card's, not the game's.
    card.addEventListener("keydown", (ev) => ev.stopPropagation());
    const close = () => {
      card.remove();
      style.remove();
      document.getElementById("game").focus({ preventScroll: true });
    };
    no.addEventListener("click", () => {
      remember("declined");
      close();
    });
    yes.addEventListener("click", () => {
      remember("asked");
      close();
      Promise.resolve(Notification.requestPermission()).then((answer) => {
        if (answer === "granted") later(() => keepSync(entries.size > 0)).then(() => later(check));
      });
    });
    document.head.appendChild(style);
    document.body.appendChild(card);
  }

  // ---- Start ----

  scope.sudokuReminders = {
    // The game's schedule changed: all = {id: {id, hour, minute, interval, title, body}}.
    changed(all) { later(() => update(all)); },
    // A settings-store key was written: a best time of a real mode means a finished game.
    stored(key) {
      if (/^HighScore(Easy|Medium|Hard|Expert)$/.test(key) && offerable()) setTimeout(offer, 2500);
    },
  };

  ready = new Promise((resolve) => {
    const wait = () => {
      if (!window.sudokuGame) { setTimeout(wait, 50); return; }
      window.sudokuGame.firstFrame.then(() => {
        db = (Module.sudokuStore && Module.sudokuStore.db) || null;
        if (db && !db.objectStoreNames.contains(STORE)) db = null;
        resolve();
      });
    };
    wait();
  });
  later(check);
  clicked(openedBy);
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.addEventListener("message", (ev) => {
      if (ev.data && "sudokuReminderClicked" in ev.data) clicked(Number(ev.data.sudokuReminderClicked));
    });
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") later(check);
  });
})(self);
