// Analytics in the page: without the player's consent no report is kept in the browser's
// storage and nothing reaches the collector; with it, the reports are kept and go to the
// collector (the API key as a bearer token), when the page is hidden and when it goes away;
// withdrawing consent deletes what was kept.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { drive, eventually as until, openGame, useSite } from "./support.mjs";

const KEY = "0123456789abcdef0123456789abcdef";
const site = useSite();
let collector, received = [];

// A collector on this machine: records every request and allows the page's origin.
function startCollector() {
  return new Promise((ok) => {
    const server = createServer((req, res) => {
      let body = "";
      req.on("data", (c) => { body += c; });
      req.on("end", () => {
        received.push({ method: req.method, url: req.url, headers: req.headers, body });
        res.writeHead(req.method === "OPTIONS" ? 204 : 200, {
          "Access-Control-Allow-Origin": req.headers.origin || "*",
          "Access-Control-Allow-Methods": "POST",
          "Access-Control-Allow-Headers": "content-type, authorization",
        }).end();
      });
    });
    server.listen(0, "127.0.0.1", () => ok(server));
  });
}

before(async () => { collector = await startCollector(); });
after(() => collector?.close());

const outboxCount = (page) => page.evaluate(() => new Promise((ok, fail) => {
  const tx = Module.sudokuStore.db.transaction("outbox", "readonly");
  const r = tx.objectStore("outbox").count();
  r.onsuccess = () => ok(r.result);
  r.onerror = () => fail(r.error);
}));
const posts = () => received.filter((r) => r.method === "POST");
// The page going to the background, as a phone's home button does.
const hide = (page) => page.evaluate(() => {
  Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
});

test("nothing is kept or sent without consent; with it, reports are kept and reach the collector", () => site.withContext("phone", async (context) => {
  const endpoint = `http://127.0.0.1:${collector.address().port}/collect`;
  const query = `nosw=1&set=${encodeURIComponent("analytics_endpoint=" + endpoint)}` +
    `&set=${encodeURIComponent("analytics_api_key=" + KEY)}`;
  const page = await openGame(context, site.base, { query });
  const again = () => openGame(context, site.base, { query, page });  // the page goes away and comes back
  await drive(page, "set store tutorial string finished");
  await drive(page, "call MainMenu.PauseClick");
  assert.ok((await drive(page, "events")).length > 0, "the game reported something");
  await hide(page);
  await again();
  assert.equal(await outboxCount(page), 0);
  assert.equal(received.length, 0, "no request of any kind reached the collector");

  // Consent given: the reports are kept in the browser, and the page's going away sends them.
  await drive(page, "set store analytics_consent int 1");
  await drive(page, "wait 0.1");
  await drive(page, "call MainMenu.PauseClick");
  await until(async () => (await outboxCount(page)) > 0, "a kept report");
  await again();
  await until(() => posts().length > 0, "a batch at the collector");
  const first = posts()[0];
  assert.equal(first.url, "/collect");
  assert.equal(first.headers["content-type"], "application/json");
  assert.equal(first.headers.authorization, "Bearer " + KEY);
  const batch = JSON.parse(first.body).events;
  assert.ok(batch.some((e) => e.name === "Paused_Game" && e.service === "product-analytics"), first.body);
  for (const e of batch) assert.deepEqual(Object.keys(e), ["id", "time", "service", "kind", "name", "properties"]);

  // A farewell is not answered, so the reports were still kept; hidden, the page sends them
  // as a round whose answer removes them.
  await until(async () => (await outboxCount(page)) > 0, "the reports kept after the farewell");
  const before = posts().length;
  await hide(page);
  await until(async () => (await outboxCount(page)) === 0, "the outbox emptied by a sent round");
  assert.ok(posts().length > before);
  const ids = posts().flatMap((p) => JSON.parse(p.body).events.map((e) => e.id));
  assert.ok(ids.includes(batch[0].id), "the farewell's reports went again, under the same ids");

  // Withdrawn: what is kept is deleted.
  await drive(page, "call MainMenu.PauseClick");
  await until(async () => (await outboxCount(page)) > 0, "a kept report");
  await drive(page, "set store analytics_consent int 0");
  await drive(page, "wait 0.1");
  await until(async () => (await outboxCount(page)) === 0, "the outbox cleared");
}));
