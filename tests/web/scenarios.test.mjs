// The headless driver's scenario scripts, run in the page through window.sudokuDriver, one
// command a line, on a canvas of the headless driver's own size (750×1334 pixels); the answers
// must equal the `.expected` file beside each script, as on the desktop. The page is opened with
// ?hold=1, so that, as in the headless driver, no frame runs before the first command that runs
// frames and a script can prepare the store first.
//
// What a page cannot do is left out, and said: launch options other than --set, --namestring,
// --levelstring and --lang; later runs on the same data; exit codes and standard error; and the
// commands screenshot, size, quit, notification and lux.
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { describe, test } from "node:test";
import { SITE, openGame, useSite } from "./support.mjs";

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

const pageless = new Set(["screenshot", "size", "quit", "notification", "lux"]);

// What to do with one script: { skip: WHY } or { query, locale, lines, timeout }.
function plan(text) {
  const lines = text.split("\n");
  const query = ["set=" + encodeURIComponent("share_link_base=" + defaultShareBase())];
  let locale = null;
  for (const line of lines) {
    const header = /^# (args|exit|stderr|png|next run): (.*)$/.exec(line);
    if (!header) continue;
    const [, kind, value] = header;
    if (kind === "next run") return { skip: `a later run of the game on the same data (${value})` };
    if (kind === "exit" || kind === "stderr") return { skip: `checks the exit code or standard error (${line.slice(2)})` };
    if (kind === "png") continue;  // its screenshot command says it
    const words = value.trim().split(/\s+/);
    for (let i = 0; i < words.length; ++i) {
      const [w, next] = [words[i], words[i + 1]];
      if (w === "--set" && next) query.push("set=" + encodeURIComponent(next)), ++i;
      else if ((w === "--namestring" || w === "--levelstring") && next) query.push(w.slice(2) + "=" + encodeURIComponent(next)), ++i;
      else if (w === "--lang" && next) locale = next, ++i;
      else return { skip: `launch option a page cannot take: ${w}` };
    }
  }
  const commands = lines.map((l) => l.trim()).filter((l) => l && !l.startsWith("#"));
  const unusable = [...new Set(commands.map((l) => l.split(/\s+/)[0]).filter((w) => pageless.has(w)))];
  if (unusable.length) return { skip: `commands that make no sense in a page: ${unusable.join(", ")}` };
  // The page holds the game until the first command that runs frames, as a headless run
  // starts, so the script's own store writes come before the game's first frame.
  // The script's own time on the clock, for a time limit that stops a hang: three times that,
  // and half a minute for the page to load.
  const seconds = commands.reduce((sum, l) => {
    const [w, n] = l.split(/\s+/);
    return sum + (w === "wait" ? Number(n) || 0 : w === "frames" ? (Number(n) || 0) / 60 : w === "tap" ? 2 / 60 : 0);
  }, 0);
  return { query: query.join("&"), locale, lines: commands, timeout: Math.round((30 + 3 * seconds) * 1000) };
}

// The first line where the two outputs part, with a little around it.
function difference(got, wanted) {
  const a = got.split("\n"), b = wanted.split("\n");
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) ++i;
  const show = (lines) => lines.slice(Math.max(0, i - 2), i + 3).map((l, k) => `  ${Math.max(0, i - 2) + k + 1}: ${l}`).join("\n");
  return `output parts from the expected at line ${i + 1}\n--- got\n${show(a)}\n--- wanted\n${show(b)}`;
}

const site = useSite();

const scripts = readdirSync(folder).filter((f) => f.endsWith(".script")).sort();
// Scripts that read the game's clock after many timed steps: in a page the clock is the real
// one and keeps running between commands, so a reading may come out a second later than on
// the driver's virtual clock. They run and their differences are shown, marked as known.
const realClock = new Map([
  ["play_levels", "reads the game's clock after some forty taps; on the page's real clock it may read a second more"],
  ["clock_test_ad", "reads the game's clock 3 s after an ad; on the page's real clock the second's tick may fall either side"],
  ["rewarded_closed_early", "reads the test video's countdown; on the page's real clock it may show a second more"],
  ["tutorial", "its reports carry the tutorial's own time, which on the page's real clock is never the virtual one's to the digit"],
]);
// Scripts spend most of their time in real-time waits, so a few run side by side, each in a
// context of its own.
describe("scenario scripts in the page", { concurrency: 4 }, () => {
  for (const file of scripts) {
    const name = file.replace(/\.script$/, "");
    const p = plan(readFileSync(path.join(folder, file), "utf8"));
    if (p.skip) console.log(`scenario ${name}: skipped: ${p.skip}`);
    test(name, { skip: p.skip || false, todo: realClock.get(name) || false, timeout: p.timeout }, () => site.withContext("phone", async (context) => {
      const expectedFile = path.join(folder, name + ".expected");
      const expected = existsSync(expectedFile) ? readFileSync(expectedFile, "utf8") : "";
      const page = await openGame(context, site.base, { query: [p.query, "nosw=1"].filter(Boolean).join("&"), held: true });
      // The lines go to the driver one by one inside the page, so that commands that run no
      // frames take no time on the page's clock, as on the driver's virtual one.
      // A command not answered within ten seconds more than three times its own time is
      // a page that stopped running; the script ends there, and says so.
      const run = await page.evaluate(async (lines) => {
        const own = (line) => {
          const [w, n] = line.split(/\s+/);
          return w === "wait" ? Number(n) * 1000 : w === "frames" ? (Number(n) * 1000) / 60 : w === "tap" ? 34 : 0;
        };
        let out = "";
        for (const line of lines) {
          const limit = 10000 + 3 * own(line);
          let timer;
          const late = new Promise((_, reject) => {
            timer = setTimeout(() => reject(new Error(`no answer within ${limit / 1000} s`)), limit);
          });
          try {
            for (const a of await Promise.race([window.sudokuDriver(line), late])) out += a + "\n";
          } catch (e) {
            return { out, refused: line, why: String(e && e.message || e).split("\n")[0] };
          } finally {
            clearTimeout(timer);
          }
        }
        return { out };
      }, p.lines);
      const out = run.out;
      if (run.refused) assert.fail(`"${run.refused}" was refused: ${run.why}\noutput so far:\n${out}`);
      if (out !== expected) assert.fail(difference(out, expected));
    }, {
      viewport: { width: 750, height: 1334 }, screen: { width: 750, height: 1334 }, deviceScaleFactor: 1,
      ...(p.locale ? { locale: p.locale } : {}),
    }));
  }
});
