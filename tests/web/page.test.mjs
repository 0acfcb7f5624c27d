// The page around the game, at a phone and a tablet: a start with no network from the service
// worker, a rotation to the other layout, a share link, the dark colours at night, a link
// read from the system clipboard, and share links the game refuses.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";
import {
  PROFILES, SITE, drive, driveOne, openGame, parseBoard, rect, screenshot, seedStore, tap, until, useSite,
  waitForGame,
} from "./support.mjs";

const site = useSite();

// Level INDEX of a pack as the board prints it: givens, 0 for an open cell.
function packLevel(mode, index) {
  const file = path.resolve(SITE, "../../../resources/levels", mode + ".txt");
  const levels = readFileSync(file, "utf8").split("\n").filter((l) => l && !l.startsWith("#"));
  return levels[index].split(" ")[0].replaceAll(".", "0");
}

async function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.querySelector("canvas");
    return { w: c.width, h: c.height };
  });
}

// The two profiles side by side, each in contexts of its own.
describe("profiles", { concurrency: 2 }, () => {
  for (const profile of Object.keys(PROFILES)) {
    describe(profile, () => {
      test("a reload with the network off starts the game from the service worker", () => site.withContext(profile, async (context) => {
        await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
        const page = await openGame(context, site.base);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
        await tap(page, "resumeButton");
        await tap(page, "01");
        await tap(page, "lowbtn6");
        await context.setOffline(true);
        try {
          await page.reload();
          await waitForGame(page);
          await drive(page, "wait 1");
          await screenshot(page, "offline-start");
          assert.equal(parseBoard(await driveOne(page, "board")).digits[1], "6", "the move made online is there");
          // Every file of the game came from the worker's cache.
          const fromNetwork = await page.evaluate(() => performance.getEntriesByType("resource")
            .filter((e) => !/\/online$/.test(e.name) && e.transferSize > 0).map((e) => e.name));
          assert.deepEqual(fromNetwork, []);
          await tap(page, "03");
          await tap(page, "lowbtn9");
          assert.equal(parseBoard(await driveOne(page, "board")).digits[3], "9", "the game plays offline");
        } finally {
          await context.setOffline(false);
        }
      }));

      test("rotating the device switches between the portrait and landscape layouts", () => site.withContext(profile, async (context) => {
        await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
        const page = await openGame(context, site.base);
        await drive(page, "wait 1");
        await tap(page, "resumeButton");
        const portrait = page.viewportSize();
        const layout = async () => {
          const [bx, by, bw, bh] = await rect(page, "boardFrame");
          const [px, py, pw] = await rect(page, "lowBtns");
          return { board: { x: bx, y: by, w: bw, h: bh }, pad: { x: px, y: py, w: pw }, canvas: await canvasSize(page) };
        };
        const tall = await layout();
        assert.ok(tall.canvas.h > tall.canvas.w);
        assert.ok(tall.pad.y + 1 < tall.board.y, "portrait: the pad is under the board");

        await page.setViewportSize({ width: portrait.height, height: portrait.width });
        await drive(page, "frames 10");
        await screenshot(page, "landscape");
        const wide = await layout();
        assert.ok(wide.canvas.w > wide.canvas.h, `the canvas follows: ${JSON.stringify(wide.canvas)}`);
        assert.ok(wide.pad.x >= wide.board.x + wide.board.w - 1, `landscape: the pad is beside the board: ${JSON.stringify(wide)}`);
        // Taps land where the new layout draws.
        await tap(page, "39");
        await tap(page, "lowbtn8");
        const played = parseBoard(await driveOne(page, "board"));
        assert.equal(played.selected, 39);
        assert.equal(played.digits[39], "8");

        await page.setViewportSize(portrait);
        await drive(page, "frames 10");
        assert.deepEqual(await layout(), tall, "back in portrait, the same layout as before");
      }));

      // A link opens its level as a launch with the same values does, on a first visit and
      // after Hard was played at another level.
      const links = [
        { name: "a first visit", store: [], tutorial: "false", lastLoaded: "12", level: 12 },
        { name: "a later visit", lastLoaded: "12", tutorial: "false", level: 12,
          store: [["tutorial", "string", "finished"], ["GameMode", "int", 3], ["LastLoaded_Hard", "int", 4]] },
      ];
      for (const link of links) {
        test(`the share link ofl.php?mode=3&level=12 opens Hard on ${link.name}`, () => site.withContext(profile, async (context) => {
          if (link.store.length) await seedStore(context, site.base, link.store);
          const page = await openGame(context, site.base, { address: "ofl.php?mode=3&level=12&driver=1" });
          await drive(page, "wait 1");
          await screenshot(page, "share-link-" + link.name.split(" ")[1]);
          assert.equal(await driveOne(page, "call GameManager.GameMode"), "Hard");
          assert.equal(await driveOne(page, "get modeLable.text"), "Hard");
          assert.equal(await driveOne(page, "call GameManager.LastLoaded"), link.lastLoaded);
          assert.equal(await driveOne(page, "get tutorialPanel.active"), link.tutorial);
          assert.equal(parseBoard(await driveOne(page, "board")).digits, packLevel("Hard", link.level));
          // A reload is the game's own address again, not the link once more.
          assert.doesNotMatch(page.url(), /ofl\.php|mode=/);
        }));
      }

      // Day/night on: the browser's dark preference reads as a dim room.
      const schemes = [
        { colorScheme: "light", dark: false },
        { colorScheme: "dark", dark: true },
      ];
      for (const { colorScheme, dark } of schemes) {
        test(`with day/night on, a ${colorScheme} preference picks a ${dark ? "dark" : "light"} scheme`, () => site.withContext(profile, async (context) => {
          await seedStore(context, site.base, [["tutorial", "string", "finished"], ["DayOrNight", "int", 1]]);
          const page = await openGame(context, site.base);
          await drive(page, "wait 1");
          await tap(page, "resumeButton", 30);
          await screenshot(page, "scheme-" + colorScheme);
          const theme = await driveOne(page, "call ThemeManager.CurrentTheme");
          const darkSchemes = ["theme_amber", "theme_graphite"];
          assert.equal(darkSchemes.includes(theme), dark, `scheme ${theme}`);
          // The page around the canvas takes the scheme's background.
          const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
          const [r, g, b] = background.match(/\d+/g).map(Number);
          assert.equal(r + g + b < 3 * 128, dark, `page background ${background}`);
        }, { colorScheme }));
      }
    });
  }
});

// The menu's "Open a shared link" reads the system clipboard where the player lets the page
// read it, and says so in a toast where the browser refuses (no link to be had).
describe("the clipboard", () => {
  const link = "https://friend.example/sudoku/ofl.php?mode=3&level=12";
  const cases = [
    { name: "a granted read opens the link another app copied", permissions: ["clipboard-read", "clipboard-write"], opens: true },
    { name: "a refused read leaves the game as it was, with a toast", permissions: [], opens: false },
  ];
  for (const c of cases) {
    test(c.name, () => site.withContext("phone", async (context) => {
      await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
      if (c.permissions.length) await context.grantPermissions(c.permissions, { origin: new URL(site.base).origin });
      const page = await openGame(context, site.base, { query: "nosw=1" });
      await drive(page, "wait 1");
      const before = await driveOne(page, "board");
      if (c.opens) await page.evaluate((text) => navigator.clipboard.writeText(text), link);
      await tap(page, "mainmenubtn", 30);
      await tap(page, "menuPasteLink", 2);
      if (c.opens) {
        await until(page, "call GameManager.GameMode", (mode) => mode === "Hard");
        assert.equal(parseBoard(await driveOne(page, "board")).digits, packLevel("Hard", 12));
        assert.equal(await driveOne(page, "get mainmenu.active"), "false");
      } else {
        const toasts = await until(page, "toasts", (t) => t !== "");
        assert.match(toasts, /No level link on the clipboard/);
        assert.equal(await driveOne(page, "get mainmenu.active"), "true");
        assert.equal(await driveOne(page, "board"), before);
      }
    }));
  }
});

// A share link the game cannot open is read by the desktop's rule and ignored before anything
// changes: a mode with a leading zero, and a level past its mode's last (Training has 0-9). The
// Easy game in progress comes back with its move.
describe("share links the game refuses", () => {
  const cases = [
    { address: "ofl.php?mode=01&level=5&driver=1", logged: /Launch link ignored: the share link's mode "01" is not 0-4/ },
    { address: "ofl.php?mode=0&level=10&driver=1", logged: /Link ignored: mode 0 level 10/ },
  ];
  for (const c of cases) {
    test(c.address, () => site.withContext("phone", async (context) => {
      await seedStore(context, site.base, [["tutorial", "string", "finished"]]);
      const first = await openGame(context, site.base, { query: "nosw=1" });
      await drive(first, "wait 1");
      await drive(first, "call SudokuManager.StartEasy");
      await drive(first, "wait 1");
      await tap(first, "resumeButton");
      await drive(first, "call SudokuManager.OnBlockClick 0");
      await drive(first, "call SudokuManager.SetNumber 1");
      const before = parseBoard(await driveOne(first, "board")).digits;
      await first.close();

      const page = await openGame(context, site.base, { address: c.address });
      await drive(page, "wait 1");
      assert.match(await driveOne(page, "log"), c.logged);
      assert.equal(await driveOne(page, "call GameManager.GameMode"), "Easy");
      assert.equal(parseBoard(await driveOne(page, "board")).digits, before);
    }));
  }
});
