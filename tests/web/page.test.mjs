// The browser build's page in Debian's chromium (headless, software-rendered): it loads clean, shows
// the harbour, plays with a finger in a phone's shape either way up, keeps progress across reloads
// and says so when it cannot, and tells a browser that lacks what it needs.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import zlib from "node:zlib";

import {
  decodePng, fastForward, frameStats, frames, harbourColours, kBuildDir, kDesktopGame, kLandscape, kPageFiles, kPortrait, load, openPage,
  recording, report, startBrowser, takePageErrors, tapButton, touchScreen, waitForGame,
} from "./harness.mjs";

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.stop(); });
// An error that escapes the page stops the game: whatever a test looked at, it fails.
afterEach(() => { assert.deepEqual(takePageErrors(), [], "errors escaped the page"); });

const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

async function assertShowsTheHarbour(page, what) {
  const colours = harbourColours(decodePng(await page.screenshot()));
  assert.ok(colours.water > colours.total / 10, `${what}: water`);
  assert.ok(colours.grass + colours.sand > colours.total / 50, `${what}: land`);
  assert.ok(colours.distinct.size > 60, `${what}: shaded, not flat (${colours.distinct.size} colours)`);
}

describe("the page", () => {
  test("loads its four files without a console error and shows the harbour within the draw-call budget", async () => {
    const { context, page, problems, fetched } = await openPage(run);
    await load(page, run);
    await frames(page, 30);
    await assertShowsTheHarbour(page, "portrait");
    const stats = await frameStats(page);
    assert.ok(stats.drawCalls > 0 && stats.drawCalls <= 40, `draw calls ${stats.drawCalls}`);
    // The canvas fills the phone at a capped pixel ratio (the phone has 3).
    assert.deepEqual([stats.width, stats.height, stats.ratio], [780, 1688, 2]);
    const r = await report(page);
    assert.equal(r.level, "levels/harbour.json");
    assert.equal(r.player.state, "PlayerIdleState");
    assert.deepEqual(problems, []);
    assert.deepEqual([...new Set(fetched.map((u) => new URL(u).pathname))].sort(), ["/", "/index.js", "/index.wasm", "/index.data"].sort());
    await context.close();
  });

  test("shows a loading screen with its progress until the first frame, fetching its files all at once", async () => {
    const { context, page, problems, fetched } = await openPage(run);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route("**/index.data", async (route) => { await held; await route.continue(); });
    await page.goto(run.url());
    await page.waitForFunction(() => document.getElementById("loading-status").textContent === "Loading… 50%");
    assert.equal(await page.locator("#loading").isVisible(), true);
    assert.equal(await page.evaluate(() => window.tidepaws.ready()), false);
    // The game's script did not wait for the others: it came down while index.data was held.
    assert.ok(fetched.some((u) => new URL(u).pathname === "/index.js"), `fetched so far: ${fetched}`);
    release();
    await waitForGame(page);
    assert.equal(await page.locator("#loading").isVisible(), false);
    assert.deepEqual(problems, []);
    await context.close();
  });

  // What a phone on a slow network waits for: every file the page fetches, as a server that
  // gzips sends them (measure.mjs prints the same sum).
  test("weighs at most 600 kB gzipped", () => {
    const gzipped = kPageFiles.map((f) => zlib.gzipSync(fs.readFileSync(path.join(kBuildDir, f)), { level: 9 }).length);
    const total = gzipped.reduce((a, b) => a + b, 0);
    assert.ok(total <= 600_000, `${total} bytes gzipped (${kPageFiles.map((f, i) => `${f} ${gzipped[i]}`).join(", ")})`);
  });

  test("turned either way fills the screen and fits the view again", async () => {
    const { context, page, problems } = await openPage(run, kLandscape);
    await load(page, run);
    await frames(page, 20);
    await assertShowsTheHarbour(page, "landscape");
    assert.deepEqual([(await frameStats(page)).width, (await frameStats(page)).height], [1688, 780]);
    await page.setViewportSize(kPortrait.viewport);  // the phone turned upright
    await frames(page, 20);
    const upright = await frameStats(page);
    assert.deepEqual([upright.width, upright.height], [780, 1688]);
    await assertShowsTheHarbour(page, "turned upright");
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe("touch", () => {
  test("a finger drag is the stick: a second finger does not disturb it, and lifting the first lets go", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    await frames(page, 10);
    const start = (await report(page)).player.position;
    const touch = await touchScreen(page);
    const thumb = { x: 195, y: 560, id: 1 };
    await touch.down([thumb]);
    for (let dy = 10; dy <= 80; dy += 10) await touch.move([{ ...thumb, y: thumb.y - dy }]);
    const held = { ...thumb, y: thumb.y - 80 };
    await frames(page, 30);
    const walking = (await report(page)).player;
    // Up on the screen walks away from the camera, up the beach.
    assert.ok(walking.position[2] > start[2] + 0.3, `walked from ${start} to ${walking.position}`);
    assert.ok(Math.abs(walking.position[0] - start[0]) < 0.5, `straight up: ${walking.position}`);

    // A second finger comes down elsewhere, moves and lifts: the first one still steers (the
    // character may have reached the quay's edge by now, where it walks on the spot).
    // A second finger comes down elsewhere, moves and lifts, while the first stays: the first one
    // still steers (the character may have reached the quay's edge by now, where it walks on the
    // spot). The protocol lifts fingers only all together, so the page gets this finger's events
    // as the browser would send them.
    await page.evaluate(({ first, second }) => {
      const canvas = document.getElementById("canvas");
      const finger = (id, x, y) => new Touch({ identifier: id, target: canvas, clientX: x, clientY: y });
      const send = (type, changed, down) =>
        canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, changedTouches: [changed], touches: down, targetTouches: down }));
      const held = finger(1, first.x, first.y);
      send("touchstart", finger(2, second.x, second.y), [held, finger(2, second.x, second.y)]);
      send("touchmove", finger(2, 60, 700), [held, finger(2, 60, 700)]);
      send("touchend", finger(2, 60, 700), [held]);
    }, { first: held, second: { x: 320, y: 200 } });
    await frames(page, 10);
    assert.equal((await report(page)).player.state, "PlayerWalkState", "still steered by the first finger");

    await touch.up();
    await frames(page, 10);
    const stopped = await report(page);
    assert.equal(stopped.player.state, "PlayerIdleState");
    await frames(page, 10);
    assert.ok(distance(stopped.player.position, (await report(page)).player.position) < 0.05, "standing once the finger lifted");
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("a three-finger tap shows the debug view and its log of design events, whose buttons take taps", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    await fastForward(page, 6);  // a new player's first launch is reported 5 s in (with the zoo in the level)
    await frames(page, 5);
    assert.equal(await page.locator("#debug-log").isVisible(), false);
    const touch = await touchScreen(page);
    const fingers = [{ x: 100, y: 400, id: 1 }, { x: 200, y: 420, id: 2 }, { x: 300, y: 440, id: 3 }];
    await touch.down(fingers);
    await touch.up();
    await frames(page, 5);
    assert.equal(await page.locator("#debug-log").isVisible(), true);
    const log = (await page.locator("#debug-log").textContent()).split("\n");
    const events = (await report(page)).designEvents;
    assert.ok(events.length > 0, "a new player's game has sent design events by now");
    for (const event of events) assert.ok(log.includes(`${event.name} ${event.value}`), `${event.name} in the log: ${log}`);
    const addMoney = (await page.evaluate(() => window.tidepaws.buttons())).find((b) => b.name === "AddMoney");
    assert.ok(addMoney, "the +100 money button shows with the debug view");
    const money = (await report(page)).money;
    await page.touchscreen.tap(addMoney.x + addMoney.width / 2, addMoney.y + addMoney.height / 2);
    await frames(page, 5);
    assert.equal((await report(page)).money, money + 100);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe("settings", () => {
  test("the sound switch goes off and on by taps while the frames keep coming", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    await frames(page, 10);
    await tapButton(page, "SettingsButton");
    await frames(page, 30);  // the panel folds out
    for (const expected of [false, true, false]) {
      await tapButton(page, "Sound");
      await frames(page, 5);
      const before = await report(page);
      assert.equal(before.settings.sound, expected);
      await frames(page, 10);
      assert.ok((await report(page)).frames >= before.frames + 9, `frames go on with the sound ${expected ? "on" : "off"}`);
    }
    // A reload keeps it off, and the first touch after it (which starts the sound) is no trouble.
    await page.reload();
    await waitForGame(page);
    await page.touchscreen.tap(195, 600);
    await frames(page, 10);
    const again = await report(page);
    assert.equal(again.settings.sound, false);
    await frames(page, 10);
    assert.ok((await report(page)).frames >= again.frames + 9, "frames go on after the first touch");
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("an error that escapes a frame stops the game with a message and a reload button, not a frozen page", async () => {
    const { context, page } = await openPage(run);
    await load(page, run);
    await page.evaluate(() => requestAnimationFrame(() => { throw new TypeError("a library broke mid-frame"); }));
    await page.locator("#failure").waitFor({ state: "visible" });
    assert.equal(await page.locator("#failure-title").textContent(), "Tidepaws stopped");
    assert.match(await page.locator("#failure-detail").textContent(), /a library broke mid-frame/);
    assert.deepEqual(takePageErrors(), ["a library broke mid-frame"], "the error was the page's own");
    await page.locator("#failure-reload").click();
    await waitForGame(page);
    assert.equal(await page.locator("#failure").isVisible(), false);
    await context.close();
  });
});

describe("recording", () => {
  // What a replay reports otherwise (docs/report.md): what steered, the frame time and length, the
  // wall clock, and the page's pulses, which went to the browser's vibration and are not counted.
  const gameOnly = (r) => {
    const { input, autopilot, dt, seconds, perf, haptics, ...rest } = r;
    return rest;
  };

  test("a session recorded on the page replays in the desktop's sim to the same report", async () => {
    assert.ok(fs.existsSync(kDesktopGame), `${kDesktopGame} is not built (cmake --build --preset default)`);
    const { context, page, problems } = await openPage(run);
    await load(page, run, "?record&autopilot&seed=3");
    await fastForward(page, 80);  // the autopilot buys the cat, sails, catches and sells
    const touch = await touchScreen(page);
    await touch.down([{ x: 195, y: 560, id: 1 }]);
    for (let dy = 10; dy <= 60; dy += 10) await touch.move([{ x: 195 + dy / 2, y: 560 - dy, id: 1 }]);
    await frames(page, 20);
    await touch.up();
    await tapButton(page, "SettingsButton");
    await frames(page, 20);
    // Both at once: the page's frames go on between two calls.
    const { text, played } = await page.evaluate(() => ({ text: window.tidepaws.record(), played: window.tidepaws.report() }));
    assert.ok(played.sales.length > 0, "the session sold fish");
    assert.equal(played.sounds.click, 1, "the gear was tapped");
    const recorded = JSON.parse(text);
    assert.deepEqual(recorded.taps.map((t) => t.button), ["SettingsButton"]);
    assert.equal(recorded.frames.length, played.frames);

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tidepaws-web-replay-"));
    try {
      fs.writeFileSync(path.join(dir, "rec.json"), text);
      execFileSync(kDesktopGame, ["sim", "--input", path.join(dir, "rec.json"), "--report", path.join(dir, "replayed.json")],
                   { stdio: ["ignore", "ignore", "pipe"] });
      const replayed = JSON.parse(fs.readFileSync(path.join(dir, "replayed.json"), "utf8"));
      assert.equal(replayed.input, "replay");
      assert.deepEqual(gameOnly(replayed), gameOnly(played));
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
    assert.equal(await page.evaluate(() => window.tidepaws.downloadRecord()), true);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("a page that does not record says so", async () => {
    const { context, page } = await openPage(run);
    await load(page, run);
    assert.equal(await recording(page), null);
    assert.equal(await page.evaluate(() => window.tidepaws.downloadRecord()), false);
    await context.close();
  });
});

describe("progress", () => {
  test("a sale is still there after a reload, under the desktop's keys", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run, "?autopilot");
    // The autopilot fishes and sells; the game saves a few seconds after each sale.
    let r = null;
    for (let i = 0; i < 40; ++i) {
      await fastForward(page, 10);
      r = await report(page);
      if (r.sales.length > 0 && r.simulatedTime - r.sales.at(-1).time > 12) break;
    }
    assert.ok(r.sales.length > 0, "the autopilot sold fish");
    const stored = await page.evaluate(() => ({ save: localStorage.getItem("saveKey"), kinds: localStorage.getItem("tidepaws.kinds") }));
    assert.match(stored.save, /^[A-Za-z0-9+/]+=*$/, "the progress record's Base64 text");
    assert.equal(JSON.parse(stored.kinds).saveKey, "string");

    await page.goto(run.url());  // a later visit, the player's own hands on it
    await waitForGame(page);
    const again = await report(page);
    assert.equal(again.money, r.money);
    assert.deepEqual(again.zoo, r.zoo);
    assert.deepEqual(again.tutorialSteps, r.tutorialSteps);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("a damaged save starts afresh and is kept aside", async () => {
    const { context, page } = await openPage(run);
    await load(page, run);
    await page.evaluate(() => {
      localStorage.setItem("saveKey", "this is no progress record");
      localStorage.setItem("tidepaws.kinds", JSON.stringify({ saveKey: "string" }));
    });
    await page.reload();
    await waitForGame(page);
    await frames(page, 5);
    assert.equal((await report(page)).money, 25);
    assert.equal(await page.evaluate(() => localStorage.getItem("saveKey.damaged")), "this is no progress record");
    // The player is told, on the page, once.
    const notice = page.locator("#notice");
    assert.equal(await notice.isVisible(), true);
    assert.equal(await notice.textContent(), "Saved progress could not be read: A new game started; the old save is kept.");
    await context.close();
  });

  test("without storage the game plays and says once that progress will not be kept", async () => {
    const { context, page, problems } = await openPage(run, kPortrait, (p) => p.addInitScript(() => {
      Object.defineProperty(window, "localStorage", { get() { throw new DOMException("storage is switched off", "SecurityError"); } });
    }));
    await load(page, run);
    await frames(page, 10);
    const notice = page.locator("#notice");
    assert.equal(await notice.isVisible(), true);
    assert.match(await notice.textContent(), /progress will not be kept/);
    const frameCount = (await report(page)).frames;
    await frames(page, 10);
    assert.ok((await report(page)).frames > frameCount, "the game runs on");
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe("a browser that lacks what the game needs", () => {
  for (const [lack, hide, title] of [
    ["WebGL 2", () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === "webgl2" ? null : getContext.call(this, kind, ...rest); };
    }, /WebGL 2 is missing/],
    ["WebAssembly tail calls", () => { WebAssembly.validate = () => false; }, /cannot run Tidepaws/],
  ]) {
    test(`without ${lack} gets a message, not a blank page`, async () => {
      const { context, page } = await openPage(run, kPortrait, (p) => p.addInitScript(hide));
      await page.goto(run.url());
      await page.locator("#failure").waitFor({ state: "visible" });
      assert.match(await page.locator("#failure-title").textContent(), title);
      assert.equal(await page.locator("#loading").isVisible(), false);
      await context.close();
    });
  }
});
