// Fingers on the page, at a phone and a tablet: a drag along the pad chooses the digit under
// the finger; double taps, long presses and swipes neither zoom, scroll, select nor open a
// menu; the system's back key is the game's (a second press in time leaves).
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  PROFILES, centre, drive, driveOne, openGame, parseBoard, screenshot, seedStore, tap, useSite,
} from "./support.mjs";

const site = useSite();

function withGame(profile, run) {
  return site.withContext(profile, async (context) => {
    await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
    const page = await openGame(context, site.base);
    await drive(page, "wait 1");
    await tap(page, "resumeButton");
    await run(page, await context.newCDPSession(page));
  });
}

// One finger down at A, moved in steps to B (pausing `hold` ms at the start), and up.
async function swipe(cdp, a, b, { steps = 12, hold = 0 } = {}) {
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(a) });
  if (hold) await new Promise((r) => setTimeout(r, hold));
  for (let i = 1; i <= steps; ++i) {
    const p = { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The two profiles side by side, each in contexts of its own.
describe("profiles", { concurrency: 2 }, () => {
  for (const profile of Object.keys(PROFILES)) {
    describe(profile, () => {
      test("a drag along the pad enters the digit the finger ends on", () => withGame(profile, async (page, cdp) => {
        await tap(page, "39");  // open; its digit is 8
        await swipe(cdp, await centre(page, "lowbtn2"), await centre(page, "lowbtn8"));
        await drive(page, "frames 3");
        await screenshot(page, "pad-drag");
        const after = parseBoard(await driveOne(page, "board"));
        assert.equal(after.selected, 39);
        assert.equal(after.digits[39], "8");
        assert.equal(await driveOne(page, "call Block.IsWoungInput 39"), "false");
      }));

      test("double taps, long presses and swipes neither zoom, scroll, select nor open a menu", () => withGame(profile, async (page, cdp) => {
        await page.evaluate(() => {
          window.sudokuMenus = 0;
          addEventListener("contextmenu", (e) => { if (!e.defaultPrevented) ++window.sudokuMenus; });
        });
        const pad = await centre(page, "lowbtn1");
        const cell = await centre(page, "40");
        await page.touchscreen.tap(pad.x, pad.y);
        await page.touchscreen.tap(pad.x, pad.y);  // a double tap
        await swipe(cdp, cell, cell, { steps: 1, hold: 900 });  // a long press
        await swipe(cdp, cell, { x: cell.x, y: cell.y - 200 });  // a swipe up the board
        await drive(page, "frames 5");
        const state = await page.evaluate(() => ({
          scale: visualViewport.scale, scrollX, scrollY, selection: String(getSelection()), menus: window.sudokuMenus,
        }));
        assert.deepEqual(state, { scale: 1, scrollX: 0, scrollY: 0, selection: "", menus: 0 });
      }));

      test("the back key warns once, and a second press within 2.5 s leaves the game", () => withGame(profile, async (page) => {
        await drive(page, "toasts");
        const game = page.url();
        await page.goBack();
        await drive(page, "frames 3");
        assert.equal(page.url(), game, "the first press stays in the game");
        assert.equal(await driveOne(page, "toasts"), "Press back again to quit game (1.5 s)");
        await drive(page, "wait 3");
        await page.goBack();  // too late to count as the second: another warning
        await drive(page, "frames 3");
        assert.equal(page.url(), game);
        assert.equal(await driveOne(page, "toasts"), "Press back again to quit game (1.5 s)");
        await drive(page, "wait 1");
        await page.evaluate(() => history.back());
        await page.waitForURL((u) => u.toString() !== game, { timeout: 5000 });
        assert.notEqual(page.url(), game, "the second press in time leaves");
      }));
    });
  }
});
