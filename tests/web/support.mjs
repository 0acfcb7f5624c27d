// What every browser test of the web game shares: the site served as a static host serves it,
// Debian's chromium driven by playwright-core, a phone and a tablet profile, the page's driver,
// real taps on the game's elements, screenshots, and a watch on console errors.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { chromium, devices } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
// The site scripts/web.sh built in this tree, unless SUDOKU_SITE names another.
export const SITE = path.resolve(process.env.SUDOKU_SITE || path.join(here, "..", "..", "build", "web", "site"));
export const SHOTS = path.join(SITE, "..", "screenshots");

// The repository the site was built from serves it; this tree's server is the fallback.
function serverScript() {
  const beside = path.resolve(SITE, "../../../backends/web/serve.mjs");
  return existsSync(beside) ? beside : path.resolve(here, "../../backends/web/serve.mjs");
}

// A phone and a tablet, both with Chromium's own user agent, touch and their pixel ratio.
export const PROFILES = {
  phone: { ...devices["Pixel 7"] },
  tablet: { ...devices["Galaxy Tab S4"] },
};
delete PROFILES.phone.defaultBrowserType;
delete PROFILES.tablet.defaultBrowserType;

// Serves the site (or a copy of it in `root`) on a free port; resolves to its base address
// once the server says where.
export function startSite(root = SITE) {
  if (!existsSync(path.join(root, "index.html")))
    return Promise.reject(new Error(`no built site in ${root}: build it with bash scripts/web.sh, or name one in SUDOKU_SITE`));
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [serverScript(), "--root", root, "--port", "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    let seen = "";
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error("the site's server ended with " + code + ": " + seen)));
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const m = /(http:\/\/[^\s]+\/)/.exec(seen);
      if (m) {
        child.stdout.removeAllListeners("data");
        child.stdout.resume();
        resolve({ base: m[1], stop: () => child.kill() });
      }
    });
  });
}

export function launchBrowser() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"], headless: true });
}

// A browser context at a profile. Every page it opens has its console errors and uncaught
// errors collected in `context.problems`; a test ends with `assertClean(context)`.
export async function newContext(browser, profile, extra = {}) {
  const context = await browser.newContext({ ...PROFILES[profile], ...extra });
  context.profile = profile;
  context.problems = [];
  const watch = (page) => {
    // The helper page that prepares the store is no page of the game (its favicon is missing).
    page.on("console", (m) => {
      if (m.type() === "error" && !page.helper) context.problems.push(`console error on ${page.url()}: ${m.text()}`);
    });
    page.on("pageerror", (e) => context.problems.push(`page error on ${page.url()}: ${e.message}`));
  };
  context.on("page", watch);
  return context;
}

export function problems(context) {
  return context.problems.join("\n");
}

// What a test file starts once for all its tests: the site served and, unless
// `{ browser: false }`, a browser; both end after the file's last test. Returns
// { base, browser, withContext }, filled in once they have started:
// `withContext(profile, run, options)` runs `run(context)` in a new context at the profile,
// fails the test on any error the pages logged, and closes the context whatever happens.
export function useSite({ browser: wanted = true } = {}) {
  let server = null;
  const site = {
    base: null,
    browser: null,
    async withContext(profile, run, options = {}) {
      const context = await newContext(site.browser, profile, options);
      try {
        await run(context);
        assert.equal(problems(context), "", "the page logged errors");
      } finally {
        await context.close();
      }
    },
  };
  before(async () => {
    server = await startSite();
    site.base = server.base;
    if (wanted) site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser?.close();
    server?.stop();
  });
  return site;
}

// Opens the game with the driver and waits for its first picture. `query` adds parameters
// (for example "nosw=1"); `address` replaces the page's own (a share link).
// With `held`, the game runs no frame until the driver's first command that runs frames, as
// a headless run starts (the page's ?hold=1), so commands can prepare the store first.
export async function openGame(context, base, { query = "", address = "", page = null, held = false } = {}) {
  const p = page || (await context.newPage());
  const q = [query, held ? "hold=1" : ""].filter(Boolean).join("&");
  const url = address ? base + address : base + "?driver=1" + (q ? "&" + q : "");
  await p.goto(url);
  await waitForGame(p, held);
  return p;
}

// Waits for the game of a page just loaded (or reloaded) to start: its first picture, or, held,
// its page half ready (the game loaded, its store read).
export async function waitForGame(page, held = false) {
  await page.waitForFunction((h) => typeof window.sudokuDriver === "function" &&
    (h ? Boolean(window.sudokuGame && window.sudokuGame.ready) : performance.getEntriesByName("sudoku-first-frame").length > 0),
    held, { timeout: 60000 });
}

// One driver command; resolves to its answer lines.
export function drive(page, line) {
  return page.evaluate((l) => window.sudokuDriver(l), line);
}
export async function driveOne(page, line) {
  const lines = await drive(page, line);
  return lines.join("\n");
}

// The centre of element NAME in CSS pixels from the page's top left. The driver gives the
// rectangle in the canvas's device pixels from its lower left.
export async function centre(page, name) {
  const rect = (await driveOne(page, `get ${name}.rect`)).split(" ").map(Number);
  return page.evaluate(([x, y, w, h]) => {
    const canvas = document.querySelector("canvas");
    const r = canvas.getBoundingClientRect();
    const sx = canvas.width / r.width, sy = canvas.height / r.height;
    return { x: r.left + (x + w / 2) / sx, y: r.top + (canvas.height - (y + h / 2)) / sy };
  }, rect);
}

// The element's rectangle in device pixels (x y w h from the lower left), as numbers.
export async function rect(page, name) {
  return (await driveOne(page, `get ${name}.rect`)).split(" ").map(Number);
}

// A real finger's tap on element NAME, then a few of the page's own frames for what it starts.
export async function tap(page, name, settleFrames = 2) {
  const { x, y } = await centre(page, name);
  await page.touchscreen.tap(x, y);
  if (settleFrames > 0) await drive(page, `frames ${settleFrames}`);
}

export async function screenshot(page, name) {
  mkdirSync(SHOTS, { recursive: true });
  const file = path.join(SHOTS, `${name}-${page.context().profile}.png`);
  await page.screenshot({ path: file });
  return file;
}

// Writes settings into the game's store before the game starts, as a player's earlier visits
// would have left them: [key, "int" | "float" | "string", value]. It runs on a page of the same
// site that is not the game.
export async function seedStore(context, base, entries) {
  const page = await context.newPage();
  page.helper = true;
  await page.goto(base + "version.txt");
  await page.evaluate((list) => new Promise((resolve, reject) => {
    const request = indexedDB.open("sudoku", 1);
    request.onupgradeneeded = () => {
      for (const name of ["settings", "setAside", "outbox"])
        if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction("settings", "readwrite");
      const types = { int: 0, float: 1, string: 2 };
      for (const [key, type, value] of list) tx.objectStore("settings").put({ t: types[type], v: value }, key);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), entries);
  await page.close();
}

// The digits of a board line ("DIGITS SELECTED") as a string of 81 and the selected index.
export function parseBoard(line) {
  const [digits, selected] = line.split(" ");
  return { digits, selected: Number(selected) };
}

// Waits until a driver answer satisfies `ok`, asking once per `frames` of the page's frames.
export async function until(page, line, ok, { frames = 6, tries = 100 } = {}) {
  let last = "";
  for (let i = 0; i < tries; ++i) {
    last = await driveOne(page, line);
    if (ok(last)) return last;
    await drive(page, `frames ${frames}`);
  }
  throw new Error(`"${line}" never gave the answer wanted; last: ${last}`);
}

// Waits until `check` (of anything, not only the driver) holds, looking every 50 ms, at most
// 15 s: a page reloaded on a busy machine can take
// seconds to start its game, and a check that holds returns at once anyway.
export async function eventually(check, what) {
  for (let i = 0; i < 300; ++i) {
    if (await check()) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error("timed out waiting for " + what);
}
