// A new version of the site, published while a player's game is open: the running game plays
// on untouched, the new version's worker takes over, and the next start is the new version,
// with the game where the player left it.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  SITE, drive, driveOne, eventually, launchBrowser, newContext, openGame, parseBoard, problems,
  seedStore, startSite, tap, waitForGame,
} from "./support.mjs";

let copy, server, browser;
before(async () => {
  // A copy of the built site, so that the test can publish a next version over it.
  copy = mkdtempSync(path.join(os.tmpdir(), "sudoku-site-"));
  cpSync(SITE, copy, { recursive: true });
  server = await startSite(copy);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
  if (copy) rmSync(copy, { recursive: true, force: true });
});

// What the page's worker has cached, by version.
const cacheNames = (page) => page.evaluate(() => caches.keys());

// Taps the first open cell and digit D; resolves to the cell's index.
async function enter(page, digit) {
  const { digits } = parseBoard(await driveOne(page, "board"));
  const i = digits.indexOf("0");
  await tap(page, String(i).padStart(2, "0"), 1);
  await tap(page, "lowbtn" + digit, 2);
  return i;
}

test("a version published while the game is open takes over at the next start, and the game plays on", async () => {
  const context = await newContext(browser, "phone");
  try {
    await seedStore(context, server.base, [["tutorial", "string", "finished"]]);
    const page = await openGame(context, server.base);
    await drive(page, "wait 1");
    await tap(page, "resumeButton", 10);
    // The first visit's worker has cached this version and controls the page.
    await eventually(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller)), "the worker to control the page");
    const version = readFileSync(path.join(copy, "version.txt"), "utf8").trim();
    await eventually(async () => (await cacheNames(page)).includes("sudoku-" + version), "this version's cache");
    const first = await enter(page, 5);

    // The next version is published: another worker (its version differs) and another page.
    const next = version + "-next";
    const sw = readFileSync(path.join(copy, "sw.js"), "utf8");
    assert.ok(sw.includes(`"${version}"`), "the worker names its version");
    writeFileSync(path.join(copy, "sw.js"), sw.replace(`"${version}"`, `"${next}"`));
    const html = readFileSync(path.join(copy, "index.html"), "utf8");
    writeFileSync(path.join(copy, "index.html"), html.replace("<head>", '<head>\n<meta name="sudoku-build" content="next">'));
    writeFileSync(path.join(copy, "version.txt"), next + "\n");
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await eventually(async () => {
      const names = await cacheNames(page);
      return names.length === 1 && names[0] === "sudoku-" + next;
    }, "the next version's cache, and the old one gone");

    // The open game is the one it was, and takes moves as before.
    assert.equal(parseBoard(await driveOne(page, "board")).digits[first], "5");
    const second = await enter(page, 3);
    const board = parseBoard(await driveOne(page, "board")).digits;
    assert.equal(board[second], "3");
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="sudoku-build"]')), null);

    // The next start is the new version, from its cache, with both moves.
    await page.reload();
    await waitForGame(page);
    await drive(page, "wait 1");
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="sudoku-build"]')?.content), "next");
    assert.equal(parseBoard(await driveOne(page, "board")).digits, board);
    assert.equal(problems(context), "", "the page logged errors");
  } finally {
    await context.close();
  }
});
