// The headless driver's scenario scripts, run in the page through window.sudokuDriver, one
// command a line, on a canvas of the headless driver's own size (750×1334 pixels); the answers
// must equal the `.expected` file beside each script, as on the desktop. The page is opened with
// ?hold=1, so that, as in the headless driver, no frame runs before the first command that runs
// frames and a script can prepare the store first.
//
// The rest of the desktop's run is played by the browser: `size W H` is the viewport turned to
// that size, `screenshot PATH` the browser's picture of the page (in the build's screenshots
// folder, scenarios/NAME/PATH, where `# png:` looks for it), a later run on the same data
// (`# next run:`) a reload of the page in the same browser context, with the same IndexedDB,
// and a refused line ends the run as a malformed line ends the desktop's (exit code 2, and
// "error: LINE: WHY" for `# stderr:`).
//
// What a page cannot do is left out, and said: launch options other than --set, --namestring,
// --levelstring and --lang, and the commands notification and lux.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { describe, test } from "node:test";
import { SHOTS, SITE, openGame, useSite, waitForGame } from "./support.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const beside = path.resolve(SITE, "../../../tests/scenarios");
const folder = existsSync(beside) ? beside : path.resolve(here, "../scenarios");

// The page shares links under its own address; the scripts' answers hold the build's default
// base, so the page is given that one back.
function defaultShareBase() {
  const config = [path.resolve(SITE, "../../../resources/config.json"), path.resolve(here, "../../resources/config.json")]
    .find((f) => existsSync(f));
  return JSON.parse(readFileSync(config, "utf8")).share_link_base;
}

// Commands whose desktop half has no page to stand for it: the driver's own reminders and
// light sensor replace the desktop's; the page has the browser's (reminders.test.mjs and the
// day/night test of page.test.mjs).
const pageless = {
  notification: "the driver's reminders stand in for the desktop's; the page's are the browser's own, tested in reminders.test.mjs",
  lux: "the driver's light sensor stands in for the desktop's; the page's light is the browser's, tested in page.test.mjs",
};
// Commands that the test plays with the browser rather than the page's driver.
const byBrowser = new Set(["size", "screenshot"]);

// The driver's lines of one run: { line, number } for each command, numbered as the file's lines.
function commandsOf(text) {
  return text.split("\n").map((l, i) => ({ line: l.trim(), number: i + 1 }))
    .filter(({ line }) => line && !line.startsWith("#"));
}

// What to do with one script: { skip: WHY } or { query, locale, runs, exit, stderr, pngs, timeout }.
function plan(text) {
  const lines = text.split("\n");
  const query = ["set=" + encodeURIComponent("share_link_base=" + defaultShareBase())];
  const wanted = { exit: 0, stderr: [], pngs: [], next: [] };
  let locale = null;
  for (const line of lines) {
    const header = /^# (args|exit|stderr|png|next run): (.*)$/.exec(line);
    if (!header) continue;
    const [, kind, value] = header;
    if (kind === "next run") wanted.next.push(value.trim());
    else if (kind === "exit") wanted.exit = Number(value);
    else if (kind === "stderr") wanted.stderr.push(value);
    else if (kind === "png") wanted.pngs.push(value.trim());
    else {
      const words = value.trim().split(/\s+/);
      for (let i = 0; i < words.length; ++i) {
        const [w, next] = [words[i], words[i + 1]];
        if (w === "--set" && next) query.push("set=" + encodeURIComponent(next)), ++i;
        else if ((w === "--namestring" || w === "--levelstring") && next) query.push(w.slice(2) + "=" + encodeURIComponent(next)), ++i;
        else if (w === "--lang" && next) locale = next, ++i;
        else if (/^'?[a-z]+:/.test(w))
          return { skip: `a link on the command line is the desktop's way in (${w}); the page's own address, ofl.php, is tested in page.test.mjs` };
        else return { skip: `launch option a page cannot take: ${w}` };
      }
    }
  }
  const runs = [commandsOf(text), ...wanted.next.map((f) => commandsOf(readFileSync(path.join(folder, f), "utf8")))];
  const words = new Set(runs.flat().map(({ line }) => line.split(/\s+/)[0]));
  const unusable = Object.keys(pageless).filter((w) => words.has(w));
  if (unusable.length) return { skip: unusable.map((w) => `${w}: ${pageless[w]}`).join("; ") };
  // The script's own time on the clock, for a time limit that stops a hang: three times that,
  // and half a minute for each load of the page.
  const seconds = runs.flat().reduce((sum, { line }) => {
    const [w, n] = line.split(/\s+/);
    return sum + (w === "wait" ? Number(n) || 0 : w === "frames" ? (Number(n) || 0) / 60 : w === "tap" ? 2 / 60 : 0);
  }, 0);
  return { query: query.join("&"), locale, runs, ...wanted, timeout: Math.round((30 * runs.length + 3 * seconds) * 1000) };
}

// The first line where the two outputs part, with a little around it.
function difference(got, wanted) {
  const a = got.split("\n"), b = wanted.split("\n");
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) ++i;
  const show = (lines) => lines.slice(Math.max(0, i - 2), i + 3).map((l, k) => `  ${Math.max(0, i - 2) + k + 1}: ${l}`).join("\n");
  return `output parts from the expected at line ${i + 1}\n--- got\n${show(a)}\n--- wanted\n${show(b)}`;
}

// Lines handed to the driver one by one inside the page, so that commands that run no frames
// take no time on the page's clock, as on the driver's virtual one. A command not answered
// within ten seconds more than three times its own time is a page that stopped running; the
// lines end there, and say so. Resolves to { out } or, at a refused line, { out, refused }.
function inPage(page, commands) {
  return page.evaluate(async (list) => {
    const own = (line) => {
      const [w, n] = line.split(/\s+/);
      // explaintexts draws every explain sentence in three languages and both orientations,
      // a frame for each (about 800 of the page's real frames).
      if (w === "explaintexts") return 15000;
      return w === "wait" ? (Number(n) || 0) * 1000 : w === "frames" ? ((Number(n) || 0) * 1000) / 60 : w === "tap" ? 34 : 0;
    };
    let out = "";
    for (const { line, number } of list) {
      const limit = 10000 + 3 * own(line);
      let timer;
      const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`no answer within ${limit / 1000} s`)), limit);
      });
      try {
        for (const a of await Promise.race([window.sudokuDriver(line), late])) out += a + "\n";
      } catch (e) {
        return { out, refused: { line, number, why: String((e && e.message) || e).split("\n")[0] } };
      } finally {
        clearTimeout(timer);
      }
    }
    return { out };
  }, commands);
}

// `size W H`: the page's driver checks the numbers; then the viewport takes the size, as a
// device turned or a window resized, and the game has it once the canvas does.
async function resize(page, command) {
  const run = await inPage(page, [command]);
  if (run.refused) return run;
  const [, w, h] = command.line.split(/\s+/).map(Number);
  await page.setViewportSize({ width: w, height: h });
  await page.waitForFunction(([w, h]) => {
    const c = document.querySelector("canvas");
    return c.width === w && c.height === h;
  }, [w, h], { timeout: 10000 });
  return run;
}

// One run of the game: its lines through the page's driver, those the browser plays between.
async function playRun(page, commands, shots) {
  let out = "";
  for (let i = 0; i < commands.length;) {
    let j = i;
    while (j < commands.length && !byBrowser.has(commands[j].line.split(/\s+/)[0])) ++j;
    if (j > i) {
      const run = await inPage(page, commands.slice(i, j));
      out += run.out;
      if (run.refused) return { out, refused: run.refused };
    }
    if (j === commands.length) break;
    const command = commands[j];
    const [word, ...rest] = command.line.split(/\s+/);
    if (word === "size") {
      const run = await resize(page, command);
      if (run.refused) return { out, refused: run.refused };
    } else if (rest.length) {
      const file = path.join(shots, rest.join(" "));
      mkdirSync(path.dirname(file), { recursive: true });
      await page.screenshot({ path: file });
    } else {
      return { out, refused: { ...command, why: "usage: screenshot PATH" } };
    }
    i = j + 1;
  }
  return { out };
}

const site = useSite();
const scripts = readdirSync(folder).filter((f) => f.endsWith(".script")).sort();
// The scripts run on the page's real clock, which keeps running between commands, except those
// whose answers hang on the clock's exact reading or on how long passes between two commands: a
// reading there may come out a second later (or a report's time a few milliseconds) than on the
// driver's virtual clock, and a slow frame may let a short deadline pass. They run on a
// clock that counts the frames (?clock=frames): each frame a 60th of a second, and frames only
// for the driver's commands, as in the headless driver.
const countedClock = new Map([
  ["play_levels", "reads the game's clock after some forty taps"],
  ["clock_test_ad", "reads the game's clock 3 s after an ad, where the second's tick may fall either side"],
  ["rewarded_closed_early", "reads the test video's countdown"],
  ["tutorial", "its reports carry the tutorial's own time to the digit"],
  ["tutorial_skip", "its reports carry the tutorial's own time to the digit"],
  ["resume", "reads the game's clock a second after the restart, where the second's tick may fall either side"],
  ["statistics", "averages the game's clock over two levels"],
  ["best_time_menu", "reads the best time to the second, which is the game's clock over a few waits"],
  ["back_key", "presses back 2 s apart inside a 2.5 s window, which a slow frame on a busy machine can close"],
  ["tap_first", "taps as its first command, after the first frame has loaded the first level"],
  ["launch_link_past_last", "reads the game's clock a second after the restart, where the second's tick may fall either side"],
]);
// Scripts spend most of their time in real-time waits, so a few run side by side, each in a
// context of its own.
describe("scenario scripts in the page", { concurrency: 4 }, () => {
  for (const file of scripts) {
    const name = file.replace(/\.script$/, "");
    const p = plan(readFileSync(path.join(folder, file), "utf8"));
    if (p.skip) console.log(`scenario ${name}: skipped: ${p.skip}`);
    const options = { skip: p.skip || false, timeout: p.timeout };
    const clock = countedClock.has(name) ? "clock=frames" : "";
    if (clock) console.log(`scenario ${name}: on a clock of frames: ${countedClock.get(name)}`);
    test(name, options, () => site.withContext("phone", async (context) => {
      const expectedFile = path.join(folder, name + ".expected");
      const expected = existsSync(expectedFile) ? readFileSync(expectedFile, "utf8") : "";
      const shots = path.join(SHOTS, "scenarios", name);
      rmSync(shots, { recursive: true, force: true });
      const page = await openGame(context, site.base, { query: [p.query, clock, "nosw=1"].filter(Boolean).join("&"), held: true });
      let out = "", refused = null;
      for (const [n, commands] of p.runs.entries()) {
        if (n > 0) {
          // The game again on the same data: the page reloaded, held as at its first start.
          await page.reload();
          await waitForGame(page, true);
        }
        const run = await playRun(page, commands, shots);
        out += run.out;
        if ((refused = run.refused)) break;
      }
      const exit = refused ? 2 : 0;
      const stderr = refused ? `error: ${refused.number}: ${refused.why}\n` : "";
      assert.equal(exit, p.exit, `exit code ${exit}, wanted ${p.exit}${refused ? `: "${refused.line}" was refused: ${refused.why}` : ""}\noutput so far:\n${out}`);
      if (out !== expected) assert.fail(difference(out, expected));
      for (const text of p.stderr) assert.ok(stderr.includes(text), `standard error lacks: ${text}\nit has: ${stderr}`);
      for (const png of p.pngs) {
        const file = path.join(shots, png);
        assert.ok(existsSync(file), `no ${png} was written`);
        assert.equal(readFileSync(file).subarray(0, 8).toString("hex"), "89504e470d0a1a0a", `${png} is not a PNG file`);
      }
    }, {
      viewport: { width: 750, height: 1334 }, screen: { width: 750, height: 1334 }, deviceScaleFactor: 1,
      ...(p.locale ? { locale: p.locale } : {}),
    }));
  }
});
