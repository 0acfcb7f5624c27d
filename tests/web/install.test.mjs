// The installed app: Chromium finds nothing in the way of installing the page (manifest,
// icons, service worker), at a phone and a tablet, and the manifest says what a home screen
// needs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { PROFILES, useSite } from "./support.mjs";

const site = useSite({ browser: false });

for (const profile of Object.keys(PROFILES)) {
  test(`installable at the ${profile} profile`, async () => {
    // A profile on disk: Chromium never offers to install from an incognito context.
    const dir = mkdtempSync(path.join(tmpdir(), "sudoku-install-"));
    const context = await chromium.launchPersistentContext(dir, {
      executablePath: "/usr/bin/chromium", args: ["--no-sandbox"], headless: true, ...PROFILES[profile],
    });
    try {
      const page = context.pages()[0] || (await context.newPage());
      await page.goto(site.base);
      await page.waitForFunction(() => performance.getEntriesByName("sudoku-first-frame").length > 0);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      const { errors, data } = await cdp.send("Page.getAppManifest");
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.display, "standalone");
      const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
      for (const want of ["192x192 any", "512x512 any", "512x512 maskable"]) assert.ok(sizes.includes(want), want);
    } finally {
      await context.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
