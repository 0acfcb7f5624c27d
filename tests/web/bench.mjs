// Measures the web game in headless Chromium (a benchmark, not a test):
//   - the bytes a first visit transfers, compressed as served, by the page and by its service
//     worker (which fills its cache on that visit);
//   - the time from navigation to the first frame drawn (the page's "sudoku-first-frame" mark)
//     and to the first with the level on the board ("sudoku-board-frame"), and the WebAssembly
//     memory then, median of cold starts, each in a fresh browser context (no HTTP cache, no
//     worker);
//   - the page's task time (CDP's TaskDuration) over 30 s left alone on the game screen, with
//     the clock running and paused;
//   - the time to handle a real tap and redraw: from the pointer event reaching the page to the
//     end of the game frame that draws its answer, over about 100 taps on cells and the pad,
//     and the pixels those frames copy into the canvas;
//   - the page's memory after a whole Easy level: the JS heap and the game's WebAssembly memory.
//
//   node tests/web/bench.mjs [--profile phone|tablet] [--runs N] [--taps N]
// (SUDOKU_SITE names the built site, as for the tests.)
import { PROFILES, drive, driveOne, launchBrowser, newContext, openGame, parseBoard, seedStore, startSite, tap, until } from "./support.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const profile = option("--profile", "phone");
const runs = Number(option("--runs", "9"));
const idleSeconds = Number(option("--idle", "30"));
const taps = Number(option("--taps", "100"));
if (!PROFILES[profile] || !(runs > 0) || !(taps > 0)) {
  console.error("usage: node tests/web/bench.mjs [--profile phone|tablet] [--runs N] [--taps N]");
  process.exit(2);
}

const quantile = (values, q) => {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil(q * s.length) - 1))];
};
const kb = (bytes) => (bytes / 1024).toFixed(0) + " KiB";
const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MiB";

async function firstVisitBytes(browser, base) {
  const context = await newContext(browser, profile);
  const workerSeen = new Promise((resolve) => context.on("serviceworker", resolve));
  const page = await openGame(context, base);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const worker = context.serviceWorkers()[0] || (await workerSeen);
  // The worker has installed once its cache holds every file; then nothing more is fetched.
  await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("sudoku-")));
    return (await cache.keys()).length;
  });
  await drive(page, "wait 1");
  const entries = (list) => list.map((e) => ({ name: e.name, bytes: e.transferSize || 0 }));
  const fromPage = await page.evaluate(() => [
    ...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource"),
  ].map((e) => ({ name: e.name, transferSize: e.transferSize })));
  const fromWorker = await worker.evaluate(() => performance.getEntriesByType("resource")
    .map((e) => ({ name: e.name, transferSize: e.transferSize })));
  await context.close();
  const sum = (list) => list.reduce((a, e) => a + e.bytes, 0);
  const pageList = entries(fromPage), workerList = entries(fromWorker);
  return { page: sum(pageList), worker: sum(workerList), pageList, workerList };
}

async function firstFrameTimes(browser, base) {
  const times = [], boards = [], wasm = [];
  const mark = (name) => performance.getEntriesByName(name).length > 0;
  for (let i = 0; i <= runs; ++i) {
    const context = await newContext(browser, profile);
    const page = await context.newPage();
    await page.goto(base + "?nosw=1");
    await page.waitForFunction(mark, "sudoku-board-frame", { timeout: 30000 });
    const [t, b, m] = await page.evaluate(() => [performance.getEntriesByName("sudoku-first-frame")[0].startTime,
      performance.getEntriesByName("sudoku-board-frame")[0].startTime, Module.HEAP8.length]);
    await context.close();
    if (i === 0) continue;  // the first start also has the server compress every file once
    times.push(t);
    boards.push(b);
    wasm.push(m);
  }
  return { times, boards, wasm };
}

// The page's own work (CDP's TaskDuration, seconds) over idleSeconds on the game screen, a game
// in play: its clock running, or paused.
async function idleTaskTime(browser, base, paused) {
  const context = await newContext(browser, profile);
  await seedStore(context, base, [["tutorial", "string", "finished"]]);
  const page = await openGame(context, base, { query: "nosw=1" });
  await drive(page, "wait 1");
  const shown = (await driveOne(page, "get pauseDialoag.active")) === "true";
  if (shown !== paused) await tap(page, shown ? "resumeButton" : "pauseButton", 10);
  await drive(page, "wait 8");  // past the start's own waits (the banner's set-up)
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await task();
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const after = await task();
  await context.close();
  return ((after - before) * 1000 * 30) / idleSeconds;  // ms per 30 s
}

// Every pointer event's arrival and the end of the game frame that answers it, in the page.
function instrument() {
  const log = (window.sudokuTapTimes = []);
  let pending = null;
  window.addEventListener("pointerdown", () => { pending = { kind: "down", at: performance.now(), drawn: 0, pixels: 0 }; }, true);
  window.addEventListener("pointerup", () => { pending = { kind: "up", at: performance.now(), drawn: 0, pixels: 0 }; }, true);
  const frame = Module._web_frame;
  Module._web_frame = (now) => {
    const result = frame(now);
    if (pending) {
      log.push({ kind: pending.kind, ms: performance.now() - pending.at, drawn: pending.drawn, pixels: pending.pixels });
      pending = null;
    }
    return result;
  };
  // Each copy into the canvas, and its pixels: the image's, or only those of its dirty rectangle.
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    if (pending) {
      ++pending.drawn;
      pending.pixels += a.length >= 7 ? a[5] * a[6] : a[0].width * a[0].height;
    }
    return put.apply(this, a);
  };
}

async function playEasy(page) {
  await drive(page, "call SudokuManager.StartEasy");
  await drive(page, "wait 1");
  if ((await driveOne(page, "get pauseDialoag.active")) === "true") await tap(page, "resumeButton", 10);
  const solution = await driveOne(page, "call SudokuManager.Solution");
  const board = parseBoard(await driveOne(page, "board")).digits;
  const open = [...board].flatMap((d, i) => (d === "0" ? [i] : []));
  return { solution, open };
}

async function tapTimes(browser, base) {
  const context = await newContext(browser, profile);
  await seedStore(context, base, [["tutorial", "string", "finished"]]);
  const page = await openGame(context, base, { query: "nosw=1" });
  await drive(page, "wait 1");
  const { solution, open } = await playEasy(page);
  await page.evaluate(instrument);
  // Cells and their right digits, leaving one cell open so the level does not end; then more
  // cells to select.
  const names = [];
  for (const i of open.slice(0, -1)) names.push(String(i).padStart(2, "0"), "lowbtn" + solution[i]);
  for (let k = 0; names.length < taps; ++k) names.push(String((k * 7) % 81).padStart(2, "0"));
  for (const name of names.slice(0, taps)) await tap(page, name, 3);
  const log = await page.evaluate(() => window.sudokuTapTimes);
  await context.close();
  return log;
}

async function memoryAfterGame(browser, base) {
  const context = await newContext(browser, profile);
  await seedStore(context, base, [["tutorial", "string", "finished"]]);
  const page = await openGame(context, base, { query: "nosw=1" });
  await drive(page, "wait 1");
  const { solution, open } = await playEasy(page);
  for (const i of open) {
    await drive(page, `call SudokuManager.OnBlockClick ${i}`);
    await drive(page, `call SudokuManager.SetNumber ${solution[i]}`);
  }
  await until(page, "get NewFinal.active", (a) => a === "true");
  await drive(page, "wait 1");
  const cdp = await context.newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const heap = await cdp.send("Runtime.getHeapUsage");
  const wasm = await page.evaluate(() => Module.HEAP8.length);
  const canvas = await page.evaluate(() => [document.querySelector("canvas").width, document.querySelector("canvas").height]);
  await context.close();
  return { heapUsed: heap.usedSize, heapTotal: heap.totalSize, wasm, canvas };
}

const site = await startSite();
const browser = await launchBrowser();
try {
  const version = await (await fetch(site.base + "version.txt")).text();
  const bytes = await firstVisitBytes(browser, site.base);
  const starts = await firstFrameTimes(browser, site.base);
  const frames = starts.times;
  const idleRunning = await idleTaskTime(browser, site.base, false);
  const idlePaused = await idleTaskTime(browser, site.base, true);
  const tapLog = await tapTimes(browser, site.base);
  const memory = await memoryAfterGame(browser, site.base);

  const downs = tapLog.filter((t) => t.kind === "down").map((t) => t.ms);
  const ups = tapLog.filter((t) => t.kind === "up").map((t) => t.ms);
  const both = tapLog.map((t) => t.ms);
  const drawn = tapLog.filter((t) => t.drawn > 0).map((t) => t.ms);
  const copied = tapLog.filter((t) => t.drawn > 0).map((t) => t.pixels);
  const rows = [
    ["first visit: bytes by the page", kb(bytes.page), "≤ 1.5 MB with the worker's"],
    ["first visit: bytes by the service worker", kb(bytes.worker), ""],
    ["first visit: total transferred", mb(bytes.page + bytes.worker), (bytes.page + bytes.worker) <= 1.5e6 ? "goal met" : "over the goal"],
    [`first frame after navigation, median of ${frames.length} cold starts`, quantile(frames, 0.5).toFixed(0) + " ms",
      `min ${Math.min(...frames).toFixed(0)}, max ${Math.max(...frames).toFixed(0)}; goal ≤ 400 ms`],
    [`the complete first screen (the level on the board), median of ${starts.boards.length}`, quantile(starts.boards, 0.5).toFixed(0) + " ms",
      `min ${Math.min(...starts.boards).toFixed(0)}, max ${Math.max(...starts.boards).toFixed(0)}; goal ≤ 100 ms`],
    ["WebAssembly memory at start, median", mb(quantile(starts.wasm, 0.5)), "goal ≤ 16 MiB"],
    [`page task time per 30 s idle on the game screen, clock running`, idleRunning.toFixed(1) + " ms", `over ${idleSeconds} s; goal ≤ 10 ms`],
    [`  the same, paused`, idlePaused.toFixed(1) + " ms", "goal ≤ 2 ms"],
    [`tap handled and drawn, 95th percentile of ${both.length} events`, quantile(both, 0.95).toFixed(2) + " ms",
      `down p50 ${quantile(downs, 0.5).toFixed(2)} p95 ${quantile(downs, 0.95).toFixed(2)}, up p50 ${quantile(ups, 0.5).toFixed(2)} p95 ${quantile(ups, 0.95).toFixed(2)}, max ${Math.max(...both).toFixed(2)}; goal ≤ 8 ms`],
    [`of them the ${drawn.length} that redrew the canvas, 95th percentile`, drawn.length ? quantile(drawn, 0.95).toFixed(2) + " ms" : "-",
      drawn.length ? `p50 ${quantile(drawn, 0.5).toFixed(2)}; the rest changed nothing on the screen and drew nothing` : ""],
    ["pixels copied into the canvas by a tap that redrew, median", copied.length ? (quantile(copied, 0.5) / 1e3).toFixed(0) + "k" : "-",
      copied.length ? `p95 ${(quantile(copied, 0.95) / 1e3).toFixed(0)}k of ${(memory.canvas[0] * memory.canvas[1] / 1e3).toFixed(0)}k` : ""],
    ["JS heap after a whole Easy level (used / total)", `${mb(memory.heapUsed)} / ${mb(memory.heapTotal)}`, "after a garbage collection"],
    ["WebAssembly memory after the level", mb(memory.wasm), `canvas ${memory.canvas.join("×")} pixels`],
  ];
  console.log(`web game ${version.trim()}, ${profile} profile (${PROFILES[profile].viewport.width}×${PROFILES[profile].viewport.height} CSS px at ${PROFILES[profile].deviceScaleFactor}x), headless Chromium`);
  const w0 = Math.max(...rows.map((r) => r[0].length)), w1 = Math.max(...rows.map((r) => r[1].length));
  for (const [a, b, c] of rows) console.log(`${a.padEnd(w0)}  ${b.padStart(w1)}  ${c}`);
  if (args.includes("--files")) {
    for (const e of bytes.pageList) console.log("page  ", String(e.bytes).padStart(9), e.name);
    for (const e of bytes.workerList) console.log("worker", String(e.bytes).padStart(9), e.name);
  }
} finally {
  await browser.close();
  site.stop();
}
