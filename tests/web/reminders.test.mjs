// The daily reminder in the page: the game's schedule is kept where the service worker reads
// it; a showing due today and not shown yet is shown once, through the service worker, when
// the game opens; a tap on a reminder reaches the game's handler; permission is asked only
// after a finished game, once the player has read why and agreed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { drive, eventually as until, openGame, seedStore, useSite } from "./support.mjs";

const site = useSite();

const schedule = (page) => page.evaluate(() => new Promise((ok, fail) => {
  const r = Module.sudokuStore.db.transaction("reminders").objectStore("reminders").getAll();
  r.onsuccess = () => ok(r.result);
  r.onerror = () => fail(r.error);
}));
const shown = (page) => page.evaluate(async () =>
  (await (await navigator.serviceWorker.ready).getNotifications()).map((n) => ({ title: n.title, body: n.body, tag: n.tag, id: n.data.id })));

test("a showing due today is shown once, through the service worker, when the game opens", () => site.withContext("phone", async (context) => {
  const page = await openGame(context, site.base);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(async () => (await schedule(page)).length === 1, "the game's schedule kept");
  const [kept] = await schedule(page);
  assert.equal(kept.title, "Sudoku");
  assert.deepEqual([kept.hour, kept.minute, kept.interval, kept.shown], [15, 12, 86400, null]);

  // As a schedule of an earlier visit whose showing today (at midnight) has passed unshown.
  await page.evaluate(() => new Promise((ok) => {
    const d = new Date();
    const tx = Module.sudokuStore.db.transaction("reminders", "readwrite");
    tx.objectStore("reminders").put({ id: 1, hour: 0, minute: 0, interval: 86400, title: "Earlier", body: "text",
      first: Date.UTC(d.getFullYear(), d.getMonth(), d.getDate()), shown: null }, 1);
    tx.oncomplete = ok;
  }));
  await openGame(context, site.base, { page });
  await until(async () => (await shown(page)).length === 1, "the reminder shown");
  assert.deepEqual(await shown(page), [{ title: "Earlier", body: "text", tag: "sudoku-reminder-1", id: 1 }]);
  // The game then schedules its own again, from the next 15:12, keeping what was shown.
  await until(async () => (await schedule(page))[0].title === "Sudoku", "the game's schedule again");
  assert.notEqual((await schedule(page))[0].shown, null);

  await page.evaluate(async () => (await (await navigator.serviceWorker.ready).getNotifications()).forEach((n) => n.close()));
  await openGame(context, site.base, { page });
  await until(async () => (await schedule(page))[0].title === "Sudoku", "the schedule checked");
  assert.deepEqual(await shown(page), [], "not shown a second time");
}, { permissions: ["notifications"] }));

test("a tap on a reminder runs the game's handler, whether it opened the page or found it open", () => site.withContext("phone", async (context) => {
  const page = await openGame(context, site.base, { query: "nosw=1&reminder=1" });
  const tapped = 'product-analytics, user_property, {"push_permission":"yes"}';
  await until(async () => (await drive(page, "events")).includes(tapped), "the handler of the tap that opened the page");
  assert.ok(!page.url().includes("reminder="), "a reload is not another tap: " + page.url());
  await page.evaluate(() => navigator.serviceWorker.dispatchEvent(new MessageEvent("message", { data: { sudokuReminderClicked: 1 } })));
  await until(async () => (await drive(page, "events")).includes(tapped), "the handler of a tap while open");
}));

test("permission is asked only after a finished game, when the player agrees to the explanation", () => site.withContext("tablet", async (context) => {
  const page = await openGame(context, site.base, { query: "nosw=1&reminderOffer=1" });
  assert.equal(await page.evaluate(() => Notification.permission), "default");
  await until(async () => (await schedule(page)).length === 1, "the game's schedule kept");
  assert.equal(await page.locator("#reminderOffer").count(), 0, "nothing offered on the first load");

  await drive(page, "set store HighScoreEasy float 312");  // what a finished Easy game writes
  const offer = page.locator("#reminderOffer");
  await offer.waitFor({ state: "visible", timeout: 6000 });
  assert.match(await offer.innerText(), /Daily reminder[\s\S]*once a day at 3:12\sPM/);
  const asked = page.evaluate(() => new Promise((ok) => {
    const ask = Notification.requestPermission.bind(Notification);
    Notification.requestPermission = () => { ok(true); return ask(); };
  }));
  await context.grantPermissions(["notifications"]);
  await page.locator("#reminderYes").click();
  assert.equal(await asked, true, "the browser's question came with the tap");
  assert.equal(await offer.count(), 0);
  assert.equal(await page.evaluate(() => localStorage.getItem("sudoku-reminder-offer")), "asked");

  // Answered once: a later best time offers nothing again.
  await drive(page, "set store HighScoreHard float 500");
  await drive(page, "wait 3");
  assert.equal(await offer.count(), 0);
}));

test("a store kept by the first version of the page keeps its settings and gains the reminders' store", () => site.withContext("phone", async (context) => {
  await seedStore(context, site.base, [["tutorial", "string", "finished"], ["GameMode", "int", 2]]);  // version 1
  const page = await openGame(context, site.base, { query: "nosw=1" });
  assert.deepEqual(await drive(page, "call GameManager.GameMode"), ["Medium"], "the settings of version 1 are read");
  assert.equal(await page.evaluate(() => Module.sudokuStore.db.version), 2);
  await until(async () => (await schedule(page)).length === 1, "the schedule in the new store");
}));
