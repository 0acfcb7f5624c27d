// The page's half of the web game: it reads the settings store before the game starts, sizes
// the canvas, turns the browser's input into the game's, runs the game's frames on animation
// frames only while something may change, and offers the game's services on the browser's
// APIs. The compiled game reaches it only through Module.sudokuPage (the calls are in
// bridge.js, beside the game's web backend), and it calls the game's exported web_* functions.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("game");
  const notice = document.getElementById("notice");
  // The folder the game is served from: share links and the probe are under it.
  const base = new URL(".", location.href).href;

  // ---- Texts of the page itself ----
  // From the game's localisation files, in the language the game shows (page_* keys), handed
  // over by the game before anything the page may have to say.
  let text = {};

  // A notice over the top of the game: it covers the mode and the hint, so it goes after a
  // while, or at a tap on it, and comes back only with news.
  let noticeTimer = 0;
  function showNotice(message) {
    if (notice.textContent === message && notice.classList.contains("shown")) return;
    notice.textContent = message;
    notice.classList.add("shown");
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => notice.classList.remove("shown"), 12000);
  }
  notice.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    notice.classList.remove("shown");
  });

  // ---- One game at a time ----
  // Each page writes its whole game with every move, so an older tab (or the installed app
  // beside a tab) would write its older game over the newer one. The page opened last takes
  // the game; the one it took it from writes nothing more and says so, and a tap there takes
  // the game back: a reload, which reads what the other page left.
  const elsewhere = document.getElementById("elsewhere");
  elsewhere.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    location.reload();
  });
  function gameTaken() {
    game.elsewhere = true;
    if (store.db) {
      store.db.close();
      store.db = null;
    }
    notice.classList.remove("shown");
    elsewhere.classList.add("shown");
  }
  // Resolves once this page has the game, or at once where the browser has no locks.
  function takeTheGame() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve();
    return new Promise((resolve) => {
      let held = false;
      navigator.locks.request("sudoku-game", { steal: true }, () => {
        held = true;
        resolve();
        return new Promise(() => {});  // held while the page lives
      }).catch(() => {
        if (held) gameTaken();  // a newer page stole it
        else resolve();
      });
    });
  }

  // ---- The settings store on IndexedDB ----
  // One object store "settings": key -> {t: 0 int | 1 float | 2 string, v: value}. An entry of
  // another shape is moved to "setAside" (kept, never read again) and the game starts without it.
  const store = {
    db: null,
    entries: [],
    problem: "",
    blocked: null,  // the store could not be opened: null, or a detail to say after the reason
    // Why the page keeps nothing, in the player's language; "" when it keeps everything.
    why() {
      if (store.problem) return store.problem;
      return store.blocked === null ? "" : text.page_store_blocked + store.blocked;
    },
    failed: false,
    open() {
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open("sudoku", 2);
        } catch (e) {
          store.blocked = "";
          resolve();
          return;
        }
        request.onupgradeneeded = () => {
          const db = request.result;
          if (!db.objectStoreNames.contains("settings")) db.createObjectStore("settings");
          if (!db.objectStoreNames.contains("setAside")) db.createObjectStore("setAside");
          if (!db.objectStoreNames.contains("outbox")) db.createObjectStore("outbox");
          // Version 2: the reminder's schedule, read by the service worker too (reminders.js).
          if (!db.objectStoreNames.contains("reminders")) db.createObjectStore("reminders");
        };
        request.onerror = () => {
          store.blocked = "";
          resolve();
        };
        request.onblocked = () => {};
        request.onsuccess = () => {
          store.db = request.result;
          // A newer version of the game, opened in another tab, upgrades the database: this
          // page lets it and starts again as that version (everything is saved already).
          store.db.onversionchange = () => {
            store.db.close();
            store.db = null;
            location.reload();
          };
          store.readAll().then(resolve, (e) => {
            store.blocked = " (" + e + ")";
            resolve();
          });
        };
      });
    },
    readAll() {
      return new Promise((resolve, reject) => {
        const tx = store.db.transaction(["settings", "setAside"], "readwrite");
        const settings = tx.objectStore("settings");
        const keys = settings.getAllKeys();
        const values = settings.getAll();
        tx.oncomplete = () => resolve();
        tx.onerror = () => reject(tx.error);
        values.onsuccess = () => {
          const k = keys.result, v = values.result;
          for (let i = 0; i < k.length; ++i) {
            const e = v[i];
            const good = typeof k[i] === "string" && e && typeof e === "object" &&
              ((e.t === 0 && Number.isInteger(e.v)) || (e.t === 1 && typeof e.v === "number" && isFinite(e.v)) ||
               (e.t === 2 && typeof e.v === "string"));
            if (good) {
              store.entries.push([k[i], e.t, e.v]);
            } else {
              console.log("settings store: entry " + JSON.stringify(String(k[i])) + " has an unknown shape; set aside");
              tx.objectStore("setAside").put({ entry: e, at: Date.now() }, String(k[i]));
              settings.delete(k[i]);
            }
          }
        };
      });
    },
    // Keys whose latest write failed (a full quota, storage taken away), each with that write:
    // they go again, before it, with the next write, and every few seconds until one takes.
    unsaved: new Map(),
    latest: new Map(),  // each key's newest write, so that an older one failing keeps nothing
    writes: 0,
    failing: false,
    retry: 0,
    // Each write in a transaction of its own, committed at once: IndexedDB keeps the order. A
    // write carries the kept ones along: all of them are stored, or all are kept again.
    write(key, op) {
      if (!store.db) return;
      const mine = { key, op, n: ++store.writes };
      store.latest.set(key, mine.n);
      store.unsaved.delete(key);
      const batch = [...store.unsaved.values(), mine];
      store.unsaved.clear();
      const keep = (error) => {
        for (const w of batch) if (store.latest.get(w.key) === w.n) store.unsaved.set(w.key, w);
        store.fail(error);
      };
      let tx;
      try {
        tx = store.db.transaction("settings", "readwrite");
        const settings = tx.objectStore("settings");
        for (const w of batch) w.op(settings);
        if (tx.commit) tx.commit();
      } catch (e) {
        keep(e);
        return;
      }
      tx.onabort = () => keep(tx.error);
      tx.oncomplete = () => {
        if (!store.failing || store.unsaved.size) return;
        store.failing = false;
        if (game.ready) Module._web_store_recovered();
      };
    },
    fail(error) {
      if (!store.retry) {
        store.retry = setTimeout(() => {
          store.retry = 0;
          const first = store.unsaved.values().next().value;
          if (first) store.write(first.key, first.op);
        }, 3000);
      }
      if (store.failing) return;  // said already; the game writes on every move
      store.failing = true;
      const full = error && (error.name === "QuotaExceededError" || /quota/i.test(String(error.message)));
      const why = full ? text.page_store_full : text.page_store_blocked + " (" + (error && error.name || error) + ")";
      if (game.ready) callString("web_store_failed", why);
      else store.problem = why;
    },
    put(key, type, value) {
      store.write(key, (s) => s.put({ t: type, v: value }, key));
      if (window.sudokuReminders) window.sudokuReminders.stored(key);
    },
    remove(key) {
      store.write(key, (s) => s.delete(key));
    },
  };

  // ---- Services for the game ----
  const darkQuery = window.matchMedia ? matchMedia("(prefers-color-scheme: dark)") : null;
  let sensorLux = null;
  function startLightSensor() {
    if (!("AmbientLightSensor" in window)) return;
    try {
      const sensor = new AmbientLightSensor({ frequency: 2 });
      sensor.addEventListener("reading", () => {
        sensorLux = sensor.illuminance;
        game.wake();
      });
      sensor.addEventListener("error", () => { sensorLux = null; });
      sensor.start();
    } catch (e) {
      sensorLux = null;
    }
  }
  if (darkQuery && darkQuery.addEventListener) darkQuery.addEventListener("change", () => game.wake());

  function launchValues() {
    // A shared link, BASE/ofl.php?mode=M&level=L, goes to the game whole, which reads it as the
    // desktop reads one; or the launch values by their own names.
    const out = [];
    const isLink = /\/ofl\.php$/.test(location.pathname);
    const mode = params.get("namestring");
    const level = params.get("levelstring");
    if (isLink) out.push("link=" + location.href);
    if (!isLink && mode !== null) out.push("namestring=" + mode.replace(/\n/g, " "));
    if (!isLink && level !== null) out.push("levelstring=" + level.replace(/\n/g, " "));
    if (isLink) {
      // A reload is not the link again: the address becomes the game's own.
      const keep = new URLSearchParams();
      if (params.get("driver")) keep.set("driver", params.get("driver"));
      for (const s of params.getAll("set")) keep.append("set", s);
      const q = keep.toString();
      history.replaceState(history.state, "", base + (q ? "?" + q : ""));
    }
    return out.join("\n");
  }

  function copyText(value) {
    const fallback = () => {
      const area = document.createElement("textarea");
      area.value = value;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.appendChild(area);
      area.select();
      try { document.execCommand("copy"); } catch (e) { /* nothing more to try */ }
      area.remove();
      canvas.focus({ preventScroll: true });
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(value).catch(fallback);
    else fallback();
    // A share link goes to the system's share sheet too, where there is one and the player's
    // tap still counts as asking for it.
    const isLink = value.startsWith(base + "ofl.php?");
    const active = !navigator.userActivation || navigator.userActivation.isActive;
    if (isLink && navigator.share && active && !game.driver) navigator.share({ url: value }).catch(() => {});
  }

  function probe(id, url, timeoutMs) {
    const done = (status, body, error) => {
      if (!game.ready) return;
      const b = Module.allocateUTF8(body), e = Module.allocateUTF8(error);
      Module._web_http_done(id, status, b, e);
      Module._free(b);
      Module._free(e);
      game.wake();
    };
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    fetch(url, { cache: "no-store", signal: abort.signal, credentials: "omit" })
      .then((r) => r.text().then((body) => done(r.status, body, "")))
      .catch((e) => done(0, "", e && e.name === "AbortError" ? "timed out" : String(e && e.message || e)))
      .finally(() => clearTimeout(timer));
  }

  const reminders = {
    schedule(id, hour, minute, interval, title, body) {
      const all = JSON.parse(localStorage.getItem("sudoku-reminders") || "{}");
      all[id] = { id, hour, minute, interval, title, body };
      try { localStorage.setItem("sudoku-reminders", JSON.stringify(all)); } catch (e) { /* kept in memory only */ }
      if (window.sudokuReminders) window.sudokuReminders.changed(all);
    },
    cancel(id) {
      const all = JSON.parse(localStorage.getItem("sudoku-reminders") || "{}");
      delete all[id];
      try { localStorage.setItem("sudoku-reminders", JSON.stringify(all)); } catch (e) { /* kept in memory only */ }
      if (window.sudokuReminders) window.sudokuReminders.changed(all);
    },
  };

  // The system clipboard's text for the game's read `id`; where the browser has no reading of
  // it or the player declines, the game takes what the page itself copied last.
  function pasteText(id) {
    const done = (text) => {
      if (!game.ready) return;
      const t = text === null ? 0 : Module.allocateUTF8(text);
      Module._web_clipboard_text(id, t);
      if (t) Module._free(t);
      game.wake();
    };
    if (navigator.clipboard && navigator.clipboard.readText)
      navigator.clipboard.readText().then((text) => done(String(text)), () => done(null));
    else done(null);
  }

  const web = {
    store,
    analytics: window.sudokuAnalytics,  // analytics.js
    driver: params.get("driver") === "1",
    // A driver's page with ?clock=frames: the game's clock counts the frames, each a 60th of a
    // second, and frames run only for the driver's commands, as on the headless driver's
    // virtual clock; the page starts held.
    framesClock: params.get("driver") === "1" && params.get("clock") === "frames",
    copy: copyText,
    paste: pasteText,
    open(url) { window.open(url, "_blank", "noopener,noreferrer"); },
    lux() {
      if (sensorLux !== null) return sensorLux;
      if (!darkQuery) return -1000; // nothing to follow: no reading
      return darkQuery.matches ? 0 : 1000;
    },
    // What lux() follows: 1 the light sensor, 2 the system's light or dark style, 0 nothing.
    lightSource() {
      if (sensorLux !== null) return 1;
      return darkQuery ? 2 : 0;
    },
    launchValues,
    configOverrides() {
      const lines = ["share_link_base=" + base, "probe_address=" + base + "online"];
      for (const s of params.getAll("set")) lines.push(s);
      return lines.join("\n");
    },
    get: probe,
    scheduleReminder: reminders.schedule,
    cancelReminder: reminders.cancel,
    firstFrame() {
      performance.mark("sudoku-first-frame");
      game.firstFrameDone();
    },
    storeUnavailable(why) { showNotice(text.page_store_off + why); },
    texts(texts) {
      text = texts;
      elsewhere.textContent = text.page_elsewhere;
    },
    pageText: () => text,
    colours(background, bar) {
      document.documentElement.style.background = background;
      document.body.style.background = background;
      const meta = document.querySelector('meta[name="theme-color"]');
      if (meta) meta.setAttribute("content", bar);
    },
  };

  // ---- The game's loop, input and size ----
  const game = {
    ready: false,
    driver: web.driver,
    rafPending: false,
    timer: 0,
    framesRun: 0,
    frameWaiters: [],
    firstFrameDone: null,
    firstFrame: null,
    held: web.driver && (params.get("hold") === "1" || web.framesClock),
    wake() {
      if (!game.ready || game.held || game.elsewhere || game.rafPending) return;
      game.rafPending = true;
      requestAnimationFrame(game.frame);
    },
    frame() {
      game.rafPending = false;
      clearTimeout(game.timer);
      if (game.held || game.elsewhere) return;
      const next = Module._web_frame(performance.now());
      ++game.framesRun;
      const waiters = game.frameWaiters;
      game.frameWaiters = [];
      for (const w of waiters) w();
      if (next === -2) game.leave();
      if (game.frameWaiters.length || next === 0) game.wake();
      else if (next > 0) game.timer = setTimeout(game.wake, Math.min(next, 2147483647));
    },
    // The game asks to leave: back out of the page, or close an installed app's window,
    // which has nowhere to go back to. A driver's page stays, for the test to read.
    leave() {
      if (game.driver || game.left) return;
      game.left = true;
      history.go(history.state && history.state.sudokuGuard ? -2 : -1);
      setTimeout(() => window.close(), 100);
    },
    resize() {
      const r = canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const w = Math.max(1, Math.round(r.width * ratio)), h = Math.max(1, Math.round(r.height * ratio));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      if (!game.ready) return;
      Module._web_resize(r.width, r.height, ratio);
      game.frame();  // at once: a resized canvas is blank until drawn
    },
  };
  game.firstFrame = new Promise((resolve) => { game.firstFrameDone = resolve; });
  game.started = new Promise((resolve) => { game.startedDone = resolve; });

  function callString(name, value) {
    const p = Module.allocateUTF8(value);
    Module["_" + name](p);
    Module._free(p);
  }

  // Keys by the names SDL gives them, so the game's key table serves the page as it does the
  // desktop.
  const sdlKeys = {
    Escape: 27, Backspace: 8, Delete: 127, Enter: 13, Tab: 9, " ": 32,
    ArrowRight: 0x4000004f, ArrowLeft: 0x40000050, ArrowDown: 0x40000051, ArrowUp: 0x40000052,
    F11: 0x40000044, BrowserBack: 0x4000010e,
  };
  function sdlKey(e) {
    if (e.key in sdlKeys) return sdlKeys[e.key];
    if (e.key.length === 1) return e.key.toLowerCase().charCodeAt(0);
    return 0;
  }
  function sdlMod(e) {
    return (e.shiftKey ? 0x1 : 0) | (e.ctrlKey ? 0x40 : 0) | (e.altKey ? 0x100 : 0) | (e.metaKey ? 0x400 : 0);
  }

  function hookInput() {
    // The first pointer only (one finger, or the mouse), as on the desktop.
    let active = null;
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    };
    canvas.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      canvas.focus({ preventScroll: true });
      if (active !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
      active = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
      Module._web_pointer(0, ...at(e));
      game.frame();  // the tap's picture without waiting for the next animation frame
    });
    canvas.addEventListener("pointermove", (e) => {
      if (e.pointerId !== active) return;
      e.preventDefault();
      Module._web_pointer(1, ...at(e));
      game.wake();
    });
    const up = (e) => {
      if (e.pointerId !== active) return;
      e.preventDefault();
      active = null;
      Module._web_pointer(2, ...at(e));
      game.frame();
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    // No menus, selection, double-tap zoom or pinch on the game.
    for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"])
      document.addEventListener(type, (e) => e.preventDefault());
    document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
    document.addEventListener("touchstart", (e) => { if (e.touches.length > 1) e.preventDefault(); }, { passive: false });

    window.addEventListener("keydown", (e) => {
      if (e.repeat || game.elsewhere) return;
      const key = sdlKey(e);
      if (key && Module._web_key(key, sdlMod(e))) {
        e.preventDefault();
        game.wake();
      }
    });

    // The system's back key is the browser's back: a guard entry in the history takes it, and
    // is put back unless the game asks to leave (a second press in time).
    if (!history.state || !history.state.sudokuGuard) {
      history.replaceState({ sudokuBase: true }, "");
      history.pushState({ sudokuGuard: true }, "");
    }
    window.addEventListener("popstate", () => {
      if (history.state && history.state.sudokuGuard) return;
      const leave = Module._web_back(performance.now());
      if (leave) {
        game.left = true;
        history.back();
        setTimeout(() => window.close(), 100);
      } else {
        history.pushState({ sudokuGuard: true }, "");
        game.wake();
      }
    });

    document.addEventListener("visibilitychange", () => {
      Module._web_visibility(document.visibilityState === "hidden" ? 1 : 0);
      game.wake();
    });
    window.addEventListener("pagehide", () => Module._web_page_hide());

    const resized = () => game.resize();
    window.addEventListener("resize", resized);
    window.addEventListener("orientationchange", resized);
    if (window.visualViewport) visualViewport.addEventListener("resize", resized);
    if (window.ResizeObserver) new ResizeObserver(resized).observe(canvas);
  }

  // ---- The driver, for tests: ?driver=1 ----
  let driverQueue = Promise.resolve();
  function driverRun(line) {
    const p = Module.allocateUTF8(line);
    const reply = Module._web_driver(p);
    const answer = Module.UTF8ToString(reply);
    Module._free(reply);
    Module._free(p);
    const cut = answer.lastIndexOf("\x01\n");
    const lines = answer.slice(0, cut).split("\n");
    if (lines.length && lines[lines.length - 1] === "") lines.pop();
    const [error, frames] = answer.slice(cut + 2).split("\n");
    return { lines, error, frames: Number(frames) || 0 };
  }
  // Frames asked for by a command run on the page's clock: as long in real time as on the
  // driver's virtual clock (60 a second), and at least one real frame. On a clock of frames,
  // exactly that many frames, and the game held again after them.
  function waitFrames(n) {
    if (web.framesClock) {
      return new Promise((resolve) => {
        let left = n;
        const step = () => {
          if (--left > 0) game.frameWaiters.push(step);
          else { game.held = true; resolve(); }
        };
        game.held = false;
        game.frameWaiters.push(step);
        game.wake();
      });
    }
    const until = performance.now() + (n * 1000) / 60;
    return new Promise((resolve) => {
      const check = () => {
        if (performance.now() >= until) resolve();
        else { game.frameWaiters.push(check); game.wake(); }
      };
      game.frameWaiters.push(check);
      game.wake();
    });
  }
  // Commands that run frames. Opened with ?driver=1&hold=1 the page runs none until the first
  // of them, as the headless driver does, so a test can prepare the store before the game starts.
  const runsFrames = new Set(["frames", "wait", "tap", "press", "move", "release", "key", "rate", "background", "foreground"]);
  async function driverCommand(line) {
    const words = line.trim().split(/\s+/);
    await game.started;
    // A finger touches only what has been on the screen: the first frame comes first.
    const touches = ["tap", "press", "move"].includes(words[0]);
    if (web.framesClock) {
      if (touches && game.framesRun === 0) await waitFrames(1);
    } else if (game.held && runsFrames.has(words[0])) {
      game.held = false;
      game.wake();
      if (touches) await waitFrames(1);
    }
    if (!game.held) await game.firstFrame;
    if (words[0] === "tap" && words.length === 2) {
      // A finger's tap: down in one frame, up in the next.
      const down = driverRun("press " + words[1] + " 0.5 0.5");
      if (down.error) throw new Error(down.error);
      await waitFrames(1);
      const upAnswer = driverRun("release");
      if (upAnswer.error) throw new Error(upAnswer.error);
      await waitFrames(1);
      return down.lines.concat(upAnswer.lines);
    }
    const r = driverRun(line);
    if (r.error) throw new Error(r.error);
    if (r.frames > 0) {
      game.held = false;  // any command that runs frames starts a held game
      await waitFrames(r.frames);
      await game.firstFrame;
    }
    return r.lines;
  }
  if (web.driver) {
    window.sudokuDriver = (line) => {
      const result = driverQueue.then(() => driverCommand(String(line)));
      driverQueue = result.catch(() => {});
      return result;
    };
  }

  // ---- Start ----
  window.Module = {
    canvas,
    // The page's half for the game's calls (bridge.js).
    sudokuPage: web,
    // The settings database, for the page's other scripts (analytics, reminders).
    sudokuStore: store,
    preRun: [() => {
      Module.addRunDependency("sudoku-store");
      takeTheGame().then(() => store.open()).then(() => Module.removeRunDependency("sudoku-store"));
    }],
    postRun: [() => {
      game.ready = true;
      game.startedDone();
      hookInput();
      game.resize();
      startLightSensor();
      canvas.focus({ preventScroll: true });
      game.firstFrame.then(() => {
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
        if ("serviceWorker" in navigator && !params.get("nosw"))
          navigator.serviceWorker.register("sw.js").catch((e) => console.log("service worker: " + e));
      });
    }],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
  };
  window.sudokuGame = game;
  // Before the game's first frame the canvas has its size already, so the first picture is
  // the right one.
  game.resize();
})();
