// Playing the web game with a finger, at a phone and a tablet: the tutorial of a first visit,
// a whole Easy level to its result, and a game that outlives a reload or a closed tab.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  PROFILES, drive, driveOne, openGame, parseBoard, screenshot, seedStore, tap, until, useSite,
  waitForGame,
} from "./support.mjs";

const site = useSite();

// A player past the tutorial, in the training level's paused game.
const pastTutorial = [["tutorial", "string", "finished"]];

// The two profiles side by side, each in contexts of its own.
describe("profiles", { concurrency: 2 }, () => {
  for (const profile of Object.keys(PROFILES)) {
    describe(profile, () => {
      test("a first visit plays the tutorial through by taps", () => site.withContext(profile, async (context) => {
        const page = await openGame(context, site.base);
        await drive(page, "wait 1");
        assert.equal(await driveOne(page, "get tutorialPanel.active"), "true");
        assert.equal(await driveOne(page, "get tutorialPage0.active"), "true");
        await screenshot(page, "tutorial-first-page");
        // What a new player taps, and the step the counter shows after it.
        const steps = [
          // The first page asks for the pause card's Resume, which begins the tutorial.
          ["resumeButton", "Step 1 / 8"], ["01", null], ["lowbtn6", "Step 3 / 8"], ["03", null],
          ["pencilrect", null], ["lowbtn9", null], ["lowbtn1", "Step 6 / 8"], ["14", null],
        ];
        for (const [name, step] of steps) {
          await tap(page, name);
          if (step) assert.equal(await driveOne(page, "get currentStep.text"), step, `after a tap on ${name}`);
        }
        assert.equal(await driveOne(page, "call Block.hintNum 3"), "100000001", "the notes 1 and 9 in cell 3");
        await drive(page, "wait 2");
        await tap(page, "hintButton");
        assert.equal(await driveOne(page, "get currentStep.text"), "Step 8 / 8");
        assert.equal(await driveOne(page, "get tutorialPage8.active"), "true");
        await screenshot(page, "tutorial-last-step");
        await tap(page, "themeRect", 10);
        assert.equal(await driveOne(page, "get tutorialPanel.active"), "false");
        assert.equal(await driveOne(page, "get store tutorial"), "finished");
        assert.equal(await driveOne(page, "get pauseButton.active"), "true");
        assert.equal(await driveOne(page, "get mainmenubtn.active"), "true");
        await screenshot(page, "tutorial-done");
      }));

      test("a whole Easy level played by taps reaches the result and keeps the best time", () => site.withContext(profile, async (context) => {
        await seedStore(context, site.base, pastTutorial);
        const page = await openGame(context, site.base);
        await drive(page, "wait 1");
        // The menu's new game, Easy, as a player picks it.
        await tap(page, "resumeButton");
        await tap(page, "mainmenubtn", 30);
        await tap(page, "menuNewGame", 30);
        await screenshot(page, "new-game-sheet");
        await tap(page, "newGameEasy", 60);
        assert.equal(await driveOne(page, "call GameManager.GameMode"), "Easy");
        if ((await driveOne(page, "get pauseDialoag.active")) === "true") await tap(page, "resumeButton", 10);
        assert.equal(await driveOne(page, "call GameManager.IsGamePause"), "false");
        assert.equal(await driveOne(page, "get store HighScoreEasy"), "absent");

        const solution = await driveOne(page, "call SudokuManager.Solution");
        const start = parseBoard(await driveOne(page, "board")).digits;
        assert.match(solution, /^[1-9]{81}$/);
        const open = [...start].flatMap((d, i) => (d === "0" ? [i] : []));
        assert.ok(open.length > 20, `an Easy level leaves cells to fill (${open.length})`);
        for (const [n, i] of open.entries()) {
          const cell = String(i).padStart(2, "0");  // cells are named by their index
          await tap(page, cell, 1);
          // The last digit waits a moment, so the level takes a time worth keeping.
          if (n === open.length - 1) {
            await screenshot(page, "easy-last-cell");
            await drive(page, "wait 2");
          }
          await tap(page, "lowbtn" + solution[i], 1);
        }
        assert.equal(parseBoard(await driveOne(page, "board")).digits, solution);
        assert.equal(await driveOne(page, "call SudokuManager.IsGameCompleted"), "true");

        await until(page, "get FinishPanel.active", (a) => a === "true");
        await screenshot(page, "easy-result");
        await until(page, "get NewFinal.active", (a) => a === "true");
        await drive(page, "frames 30");
        await screenshot(page, "easy-final");
        const best = Number(await driveOne(page, "get store HighScoreEasy"));
        assert.ok(best >= 2 && best < 600, `best time stored: ${best}`);
        assert.equal(await driveOne(page, "get store LastLoaded_Easy"), "0");
        // The best time is the player's too after a reload.
        await page.reload();
        await waitForGame(page);
        assert.equal(Number(await driveOne(page, "get store HighScoreEasy")), best);
      }));

      test("a reload in mid-game resumes the entries, the notes and the clock", () => site.withContext(profile, async (context) => {
        await seedStore(context, site.base, pastTutorial);
        const page = await openGame(context, site.base);
        await drive(page, "wait 1");
        await tap(page, "resumeButton");
        // a right digit in 01, notes 2 and 7 in 14
        for (const name of ["01", "lowbtn6", "pencilrect", "14", "lowbtn2", "lowbtn7", "pencilrect"]) await tap(page, name);
        await drive(page, "wait 3");
        const before = {
          board: parseBoard(await driveOne(page, "board")).digits,
          notes: await driveOne(page, "call Block.hintNum 14"),
          time: Number(await driveOne(page, "call GameManager.GameTime")),
        };
        assert.equal(before.board[1], "6");
        assert.equal(before.notes, "010000100");
        assert.ok(before.time >= 3, `the clock ran: ${before.time}`);
        const reloadedAt = Date.now();
        await page.reload();
        await waitForGame(page);
        await drive(page, "wait 1");
        await screenshot(page, "reload-resumed");
        assert.equal(parseBoard(await driveOne(page, "board")).digits, before.board);
        assert.equal(await driveOne(page, "call Block.hintNum 14"), before.notes);
        assert.equal(await driveOne(page, "call Block.canEdit 1"), "true");
        const after = Number(await driveOne(page, "call GameManager.GameTime"));
        const away = (Date.now() - reloadedAt) / 1000;
        assert.ok(after >= before.time && after <= before.time + away + 1,
          `the clock goes on from ${before.time} s: ${after} s after ${away} s away`);
        await drive(page, "wait 2");
        assert.ok(Number(await driveOne(page, "call GameManager.GameTime")) > after, "the clock runs after the reload");
      }));

      test("a tab closed right after a tap keeps that tap", () => site.withContext(profile, async (context) => {
        await seedStore(context, site.base, pastTutorial);
        const first = await openGame(context, site.base);
        await drive(first, "wait 1");
        await tap(first, "resumeButton");
        await tap(first, "01");
        // The digit's tap, and the tab closed at once, without a frame more.
        await tap(first, "lowbtn6", 0);
        await first.close();
        const second = await openGame(context, site.base);
        await drive(second, "wait 1");
        await screenshot(second, "closed-tab-resumed");
        assert.equal(parseBoard(await driveOne(second, "board")).digits[1], "6");
      }));
    });
  }
});
