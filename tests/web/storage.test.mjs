// The game's store in the browser when it goes wrong: storage that the browser refuses, an
// entry of a shape the game never writes, a saved game that is no board, writes refused in
// play, and a second tab of the game. The game says what it cannot keep and plays on, and
// nothing the player had is thrown away unseen.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { drive, driveOne, openGame, parseBoard, screenshot, seedStore, tap, until, useSite, waitForGame } from "./support.mjs";

const site = useSite();

// Raw entries of the page's IndexedDB store, written before the game opens.
async function seedRaw(context, entries) {
  const page = await context.newPage();
  page.helper = true;
  await page.goto(site.base + "version.txt");
  await page.evaluate((list) => new Promise((resolve, reject) => {
    const request = indexedDB.open("sudoku", 1);
    request.onupgradeneeded = () => {
      for (const name of ["settings", "setAside", "outbox"]) request.result.createObjectStore(name);
    };
    request.onsuccess = () => {
      const tx = request.result.transaction("settings", "readwrite");
      for (const [key, value] of list) tx.objectStore("settings").put(value, key);
      tx.oncomplete = () => { request.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    request.onerror = () => reject(request.error);
  }), entries);
  await page.close();
}

// A store of the page, read from a page of the same site.
async function readStore(context, name) {
  const page = await context.newPage();
  page.helper = true;
  await page.goto(site.base + "version.txt");
  const all = await page.evaluate((store) => new Promise((resolve, reject) => {
    const request = indexedDB.open("sudoku");
    request.onsuccess = () => {
      const tx = request.result.transaction(store, "readonly");
      const keys = tx.objectStore(store).getAllKeys(), values = tx.objectStore(store).getAll();
      tx.oncomplete = () => {
        request.result.close();
        resolve(Object.fromEntries(keys.result.map((k, i) => [k, values.result[i]])));
      };
    };
    request.onerror = () => reject(request.error);
  }), name);
  await page.close();
  return all;
}

describe("the store in trouble", () => {
  test("storage the browser refuses is said on the screen, and the game plays on", () => site.withContext("phone", async (context) => {
    // As in a private window that keeps nothing: opening the database fails.
    await context.addInitScript(() => {
      IDBFactory.prototype.open = function () { throw new DOMException("The user denied permission", "SecurityError"); };
    });
    const page = await openGame(context, site.base);
    await drive(page, "wait 1");
    const notice = page.locator("#notice");
    await assert.doesNotReject(notice.waitFor({ state: "visible", timeout: 5000 }), "a notice is shown");
    assert.match(await notice.innerText(), /progress is not being saved/i);
    await screenshot(page, "storage-refused");
    await tap(page, "resumeButton");
    await tap(page, "01");
    await tap(page, "lowbtn6");
    assert.equal(parseBoard(await driveOne(page, "board")).digits[1], "6", "the game plays");
  }));

  test("an entry of an unknown shape is set aside and the rest is kept", () => site.withContext("phone", async (context) => {
    await seedRaw(context, [["tutorial", { t: 7, v: ["finished"] }], ["HighScoreEasy", { t: 1, v: 75.5 }], ["GameMode", "3"]]);
    const page = await openGame(context, site.base);
    await drive(page, "wait 1");
    // Without its mark the tutorial starts again; the best time is still the player's.
    assert.equal(await driveOne(page, "get tutorialPanel.active"), "true");
    assert.equal(await driveOne(page, "get store HighScoreEasy"), "75.5");
    assert.equal(await driveOne(page, "call GameManager.GameMode"), "Training");
    const aside = await readStore(context, "setAside");
    assert.deepEqual(Object.keys(aside).sort(), ["GameMode", "tutorial"]);
    assert.deepEqual(aside.tutorial.entry, { t: 7, v: ["finished"] });
    assert.equal(aside.GameMode.entry, "3");
  }));

  test("a saved game that is no board is kept aside and a fresh board starts", () => site.withContext("phone", async (context) => {
    await seedStore(context, site.base, [
      ["tutorial", "string", "finished"], ["LastLoaded_Training", "int", 0], ["savedGame", "string", "{\"blocks\": [1, 2"],
    ]);
    const page = await openGame(context, site.base);
    await drive(page, "wait 1");
    const board = parseBoard(await driveOne(page, "board")).digits;
    assert.match(board, /^[0-9]{81}$/);
    assert.ok(/[1-9]/.test(board) && board.includes("0"), `a playable board: ${board}`);
    assert.equal(await driveOne(page, "get store savedGame_unreadable"), "{\"blocks\": [1, 2");
    await tap(page, "resumeButton");
    const open = board.indexOf("0");
    await tap(page, String(open).padStart(2, "0"));
    const digit = (await driveOne(page, "call SudokuManager.Solution"))[open];
    await tap(page, "lowbtn" + digit);
    assert.equal(parseBoard(await driveOne(page, "board")).digits[open], digit);
  }));

  test("writes refused in play (a full quota) are kept and stored once the browser takes them", () => site.withContext("phone", async (context) => {
    // The quota, full while the test says so: every put fails as a full store's does.
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.sudokuFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
    await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
    const page = await openGame(context, site.base);
    await drive(page, "wait 1");
    await tap(page, "resumeButton");
    const solution = await driveOne(page, "call SudokuManager.Solution");
    const hints = Number(await driveOne(page, "call GameManager.Hints"));
    assert.ok(hints >= 1, `a hint to spend: ${hints}`);
    // A hint while full: the hint count is written this once, the board again with each move.
    await page.evaluate(() => { window.sudokuFull = true; });
    await tap(page, "01");
    await tap(page, "hintButton");
    const notice = page.locator("#notice");
    await assert.doesNotReject(notice.waitFor({ state: "visible", timeout: 5000 }), "a notice is shown");
    assert.match(await notice.innerText(), /storage is full/i);
    await screenshot(page, "storage-full");
    // Room again: the next move, and the kept writes with it.
    await page.evaluate(() => { window.sudokuFull = false; });
    const open = parseBoard(await driveOne(page, "board")).digits.indexOf("0");
    await tap(page, String(open).padStart(2, "0"));
    await tap(page, "lowbtn" + solution[open]);
    const board = parseBoard(await driveOne(page, "board")).digits;
    assert.equal(board[1], solution[1], "the hint filled its cell");
    await until(page, "log", (lines) => /the browser takes writes again; nothing was lost/.test(lines));
    await page.reload();
    await waitForGame(page);
    await drive(page, "wait 1");
    assert.equal(Number(await driveOne(page, "call GameManager.Hints")), hints - 1, "the hint spent while full stays spent");
    assert.equal(parseBoard(await driveOne(page, "board")).digits, board);
  }));

  test("a second tab takes the game: the first says so and writes nothing over it, and a tap takes it back", () => site.withContext("phone", async (context) => {
    await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
    const first = await openGame(context, site.base, { query: "nosw=1" });
    await drive(first, "wait 1");
    await tap(first, "resumeButton");
    const solution = await driveOne(first, "call SudokuManager.Solution");
    await tap(first, "01");
    await tap(first, "lowbtn" + solution[1]);

    const second = await openGame(context, site.base, { query: "nosw=1" });
    await drive(second, "wait 1");
    assert.equal(parseBoard(await driveOne(second, "board")).digits[1], solution[1], "the first tab's move");
    const taken = first.locator("#elsewhere");
    await assert.doesNotReject(taken.waitFor({ state: "visible", timeout: 5000 }), "the first tab says the game is elsewhere");
    assert.match(await taken.innerText(), /open in another tab/);
    await screenshot(first, "game-elsewhere");
    await tap(second, "resumeButton");
    const open = parseBoard(await driveOne(second, "board")).digits.indexOf("0");
    await tap(second, String(open).padStart(2, "0"));
    await tap(second, "lowbtn" + solution[open]);
    // The first tab's game still runs its code: a move made there (as a timer or a stray event
    // could), then the tab going to the background, writes nothing over the second's game.
    const other = parseBoard(await driveOne(first, "board")).digits.lastIndexOf("0");
    await drive(first, `call SudokuManager.OnBlockClick ${other}`);
    await drive(first, `call SudokuManager.SetNumber ${solution[other]}`);
    await first.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      window.dispatchEvent(new Event("pagehide"));
    });

    // A tap on the first tab takes the game back, with the second tab's move.
    const box = await taken.boundingBox();
    const reloaded = first.waitForEvent("load");
    await first.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await reloaded;
    await waitForGame(first);
    await drive(first, "wait 1");
    const board = parseBoard(await driveOne(first, "board")).digits;
    assert.equal(board[1], solution[1]);
    assert.equal(board[open], solution[open], "the second tab's move");
    assert.equal(board[other], "0", "nothing of the first tab's after the second took the game");
    await assert.doesNotReject(second.locator("#elsewhere").waitFor({ state: "visible", timeout: 5000 }), "now the second tab says so");
  }));
});
