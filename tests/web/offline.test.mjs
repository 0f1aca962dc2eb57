// Installing the game and playing it again without a network: the manifest and the icons the
// browser shows it by, the service worker that keeps its files, a new build that takes over from
// the old, and the whole screen at the first touch.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, afterEach, before, describe, test } from "node:test";

import { finishPage, pageVersion } from "../../src/app/browser/page/finish_page.mjs";
import {
  decodePng, frames, kBuildDir, kIconFiles, kPageFiles, kPortrait, load, openPage, report, startBrowser, takePageErrors,
  waitForGame,
} from "./harness.mjs";

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.stop(); });
// An error that escapes the page stops the game: whatever a test looked at, it fails.
afterEach(() => { assert.deepEqual(takePageErrors(), [], "errors escaped the page"); });

describe("installing and playing offline", () => {
  test("the page names its manifest and icons, and every one of them is there", async () => {
    const { context, page } = await openPage(run);
    await page.goto(run.url());
    const links = await page.evaluate(() => [...document.querySelectorAll("link[rel~=manifest], link[rel~=icon], link[rel=apple-touch-icon]")]
      .map((l) => new URL(l.href).pathname.slice(1)));
    for (const file of links) assert.ok([...kPageFiles, ...kIconFiles].includes(file), `${file} is one of the page's files`);
    const manifest = JSON.parse(fs.readFileSync(path.join(kBuildDir, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(new URL(manifest.start_url, run.url()).href, run.url());
    const sizes = manifest.icons.map((i) => i.sizes);
    assert.ok(sizes.includes("192x192") && sizes.includes("512x512") && manifest.icons.some((i) => i.purpose === "maskable"));
    for (const icon of manifest.icons) {
      const png = decodePng(fs.readFileSync(path.join(kBuildDir, icon.src)));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
      // Drawn, not blank: the paw's gold on the sea's blue.
      let gold = 0, sea = 0;
      for (let i = 0; i < png.pixels.length; i += png.channels) {
        const [r, g, b] = [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]];
        if (r > 200 && g > 170 && b < 100) ++gold;
        else if (b > r + 40) ++sea;
      }
      assert.ok(gold > png.width * png.height * 0.1 && sea > png.width * png.height * 0.3, `${icon.src}: ${gold} gold, ${sea} sea`);
    }
    const favicon = await page.request.get(run.url("favicon.ico"));
    assert.equal(favicon.status(), 200);
    assert.deepEqual([...(await favicon.body()).subarray(0, 4)], [0, 0, 1, 0], "an ICO file");
    await context.close();
  });

  test("a second visit starts the game with the network cut", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    const served = [];
    page.on("response", (r) => served.push([new URL(r.url()).pathname, r.fromServiceWorker()]));
    await page.goto(run.url("?seed=3"));
    await waitForGame(page);
    await frames(page, 10);
    const r = await report(page);
    assert.equal(r.seed, 3);
    assert.ok(r.frames >= 10, "it plays");
    for (const file of ["/", "/index.js", "/index.wasm", "/index.data"])
      assert.ok(served.some(([name, worker]) => name === file && worker), `${file} came from the kept files: ${JSON.stringify(served)}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("a new build's version replaces the old files and their cache", async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tidepaws-new-build-"));
    for (const file of [...kPageFiles, ...kIconFiles]) fs.copyFileSync(path.join(kBuildDir, file), path.join(dir, file));
    const copy = await startBrowser({ dir });
    try {
      const { context, page } = await openPage(copy);
      await load(page, copy);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const caches = () => page.evaluate(() => caches.keys());
      assert.deepEqual(await caches(), [`tidepaws-${pageVersion(dir)}`]);

      // The next build: another page, and with it another service worker.
      fs.appendFileSync(path.join(dir, "index.html"), "<!-- the next build -->\n");
      const next = finishPage(dir);
      await page.reload();
      await waitForGame(page);
      // The page asks for a new build as it starts, and the new worker takes over once it holds it
      // all. Chromium holds a registration's next look for a new build for about a minute after
      // it installed: so long a wait, here only.
      const deadline = Date.now() + 100000;
      while (JSON.stringify(await caches()) !== JSON.stringify([`tidepaws-${next}`])) {
        assert.ok(Date.now() < deadline, `the caches are still ${await caches()}`);
        await page.waitForTimeout(100);
      }

      // What a visit without the network now plays is the new build.
      await context.setOffline(true);
      await page.reload();
      await waitForGame(page);
      assert.match(await page.evaluate(() => fetch("index.html").then((r) => r.text())), /the next build/);
      await context.close();
    } finally {
      await copy.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  test("the first touch asks for the whole screen, once; a mouse click does not", async () => {
    const { context, page } = await openPage(run, kPortrait, (p) => p.addInitScript(() => {
      window.fullScreenAsked = 0;
      const ask = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...options) {
        ++window.fullScreenAsked;
        return ask.apply(this, options);
      };
    }));
    await load(page, run);
    await page.mouse.click(195, 600);
    await frames(page, 3);
    assert.equal(await page.evaluate(() => window.fullScreenAsked), 0);
    await page.touchscreen.tap(195, 600);
    await page.touchscreen.tap(195, 620);
    await frames(page, 3);
    assert.equal(await page.evaluate(() => window.fullScreenAsked), 1);
    await context.close();
  });
});
