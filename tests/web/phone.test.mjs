// The page as a phone's player meets it: a notch and rounded corners over the HUD, the page sent
// to the background and back, an address with a bad option, the autopilot saying that it plays,
// the switches showing their state, the words over pads and fish big enough and in sight, and the
// view turned on its side. (Installing and playing offline: offline.test.mjs.)
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, afterEach, before, describe, test } from "node:test";

import { fileURLToPath } from "node:url";

import {
  buttons, decodePng, emulateSafeArea, fastForward, frames, kLandscape, kPortrait, load, openPage, report, startBrowser, stick,
  takePageErrors, tapButton, touchScreen,
} from "./harness.mjs";

const kLevel = JSON.parse(fs.readFileSync(path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../assets/levels/harbour.json"), "utf8"));
const onScreen = (page, point) => page.evaluate((p) => window.tidepaws.onScreen(p), point);
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.stop(); });
// An error that escapes the page stops the game: whatever a test looked at, it fails.
afterEach(() => { assert.deepEqual(takePageErrors(), [], "errors escaped the page"); });

// A larger phone, upright.
const kTallPortrait = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// An iPhone's cut-outs: the notch and the home indicator upright, the notch and the rounded
// corners at the sides when turned.
const kNotchUpright = { top: 47, right: 0, bottom: 34, left: 0 };
const kNotchTurned = { top: 0, right: 47, bottom: 21, left: 47 };

/// `rect` ({x, y, width, height}, CSS pixels) lies inside the part of `viewport` the insets leave.
function assertInside(rect, viewport, insets, what) {
  const inside = rect.x >= insets.left - 0.5 && rect.y >= insets.top - 0.5 &&
                 rect.x + rect.width <= viewport.width - insets.right + 0.5 && rect.y + rect.height <= viewport.height - insets.bottom + 0.5;
  assert.ok(inside, `${what} ${JSON.stringify(rect)} is outside the safe area of ${viewport.width}x${viewport.height} ${JSON.stringify(insets)}`);
}

describe("a phone's notch and corners", () => {
  for (const [label, shape, insets] of [["upright", kPortrait, kNotchUpright], ["turned", kLandscape, kNotchTurned]]) {
    test(`${label}, the HUD's buttons and the stick keep inside the safe area`, async () => {
      const { context, page, problems } = await openPage(run, shape, (p) => emulateSafeArea(p, insets));
      await load(page, run);
      await frames(page, 10);
      await tapButton(page, "SettingsButton");
      await frames(page, 40);  // the panel folds out
      const shown = await buttons(page);
      assert.deepEqual(shown.map((b) => b.name).sort(), ["Close", "Haptics", "Link", "SettingsButton", "Sound", "VibrationButton"].sort());
      for (const b of shown) {
        assertInside(b, shape.viewport, insets, b.name);
        assert.ok(b.width >= 48 && b.height >= 48, `${b.name} is ${b.width.toFixed(1)} x ${b.height.toFixed(1)} CSS px`);
      }

      // A thumb that lands in the band at the bottom (or, turned, at the side) steers from there,
      // while the stick it sees stays where it can be reached.
      await tapButton(page, "Close");
      await frames(page, 40);
      const { width, height } = shape.viewport;
      const touch = await touchScreen(page);
      for (const at of [{ x: width / 2, y: height - 8 }, { x: 8, y: height * 0.6 }, { x: width - 8, y: height * 0.6 }]) {
        await touch.down([{ ...at, id: 1 }]);
        await touch.move([{ ...at, y: at.y - 20, id: 1 }]);
        await frames(page, 3);
        const ring = await stick(page);
        assert.ok(ring, `a stick shows for a press at ${at.x}, ${at.y}`);
        assertInside({ x: ring.x - ring.radius, y: ring.y - ring.radius, width: ring.radius * 2, height: ring.radius * 2 },
                     shape.viewport, insets, `the stick for a press at ${at.x}, ${at.y}`);
        assert.equal((await report(page)).player.state, "PlayerWalkState", "the press steers");
        await touch.up();
        await frames(page, 3);
      }
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test("turned with its notch, the view keeps the HUD inside the new safe area", async () => {
    const { context, page } = await openPage(run, kPortrait, (p) => emulateSafeArea(p, kNotchUpright));
    await load(page, run);
    await emulateSafeArea(page, kNotchTurned);
    await page.setViewportSize(kLandscape.viewport);
    await frames(page, 20);
    for (const b of await buttons(page)) assertInside(b, kLandscape.viewport, kNotchTurned, b.name);
    await context.close();
  });

  test("without a notch the buttons are still a finger's size on a larger phone", async () => {
    const { context, page } = await openPage(run, kTallPortrait);
    await load(page, run);
    await frames(page, 5);
    const shown = await buttons(page);
    assert.ok(shown.length >= 2, "the gear and the vibration button");
    for (const b of shown) assert.ok(b.width >= 48 && b.height >= 48, `${b.name} is ${b.width.toFixed(1)} CSS px across`);
    // Where nothing cuts the screen, the HUD keeps its margin from the very edge.
    assert.ok(shown.every((b) => b.x > 5 && b.y > 5));
    await context.close();
  });
});

describe("the page out of sight", () => {
  // Headless chromium keeps every page visible, so the page is told what a phone's browser tells
  // it when the player switches away (the animation frames go on here; on a phone they stop).
  const setHidden = (page, hidden) => page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

  test("stops the game and lets go of the stick while hidden, and goes on when shown", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    const touch = await touchScreen(page);
    await touch.down([{ x: 195, y: 560, id: 1 }]);
    for (let dy = 10; dy <= 60; dy += 10) await touch.move([{ x: 195, y: 560 - dy, id: 1 }]);
    await frames(page, 5);
    assert.equal((await report(page)).player.state, "PlayerWalkState");

    await setHidden(page, true);
    const hidden = await report(page);
    await frames(page, 30);
    const later = await report(page);
    assert.equal(later.frames, hidden.frames, "no frame while hidden");
    assert.equal(later.simulatedTime, hidden.simulatedTime);

    await page.waitForTimeout(500);  // time away is not played when it comes back
    await setHidden(page, false);
    await frames(page, 1);
    const back = await report(page);
    assert.ok(back.simulatedTime - later.simulatedTime < 0.1, `${(back.simulatedTime - later.simulatedTime).toFixed(2)} s played at once`);
    await frames(page, 10);
    const shown = await report(page);
    assert.ok(shown.frames >= back.frames + 9, "it goes on");
    assert.equal(await stick(page), null, "the stick was let go of");
    assert.equal(shown.player.state, "PlayerIdleState", "nobody steers until a finger comes down again");
    await touch.up();
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe("the address's options", () => {
  for (const [query, seed] of [["?seed=abc", 0], ["?seed=", 0], ["?seed", 0], [`?seed=${"9".repeat(3000)}`, 0], ["?seed=1.5&autopilot", 0]]) {
    test(`${query.slice(0, 16)}${query.length > 16 ? "..." : ""} plays, with a warning for what it left out`, async () => {
      const { context, page, problems } = await openPage(run);
      const warnings = [];
      page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
      await load(page, run, query);
      await frames(page, 5);
      assert.equal(await page.locator("#failure").isVisible(), false);
      assert.equal((await report(page)).seed, seed);
      assert.ok(warnings.some((w) => /left out/.test(w) && w.length < 300), `warned: ${warnings}`);
      assert.deepEqual(problems, [], "a warning, not an error");
      await context.close();
    });
  }

  test("?autopilot says the autopilot plays, and a finger draws no stick that would steer nothing", async () => {
    // The badge sits centred under the HUD's top row: navy behind gold letters.
    const badge = async (page) => {
      const png = decodePng(await page.screenshot({ clip: { x: 135, y: 78, width: 120, height: 30 } }));
      let gold = 0, navy = 0;
      for (let i = 0; i < png.pixels.length; i += png.channels) {
        const [r, g, b] = [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]];
        if (r > 200 && g > 160 && b < 120) ++gold;
        else if (r < 60 && g < 90 && b < 130) ++navy;
      }
      return { gold, navy };
    };
    const plain = await openPage(run);
    await load(plain.page, run);
    await frames(plain.page, 5);
    const without = await badge(plain.page);
    await plain.context.close();

    const { context, page, problems } = await openPage(run);
    await load(page, run, "?autopilot");
    await frames(page, 5);
    const shown = await badge(page);
    assert.ok(shown.gold > 80 && shown.navy > 400, `the badge: ${JSON.stringify(shown)}`);
    assert.ok(without.gold * 5 < shown.gold && without.navy * 5 < shown.navy, `no badge without the autopilot: ${JSON.stringify(without)}`);
    const touch = await touchScreen(page);
    await touch.down([{ x: 195, y: 600, id: 1 }]);
    await touch.move([{ x: 195, y: 540, id: 1 }]);
    await frames(page, 5);
    assert.equal(await stick(page), null, "no stick shows");
    await touch.up();
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe("what a phone's player reads and sees", () => {
  // DejaVu Sans's capitals and figures stand 0.73 of the letters' size.
  const kCapHeight = 0.73;

  test("the words over the pads and the fish read at a phone's size", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    await frames(page, 20);
    const { width, height } = kPortrait.viewport;
    const shown = (await page.evaluate(() => window.tidepaws.labels()))
      .filter((l) => l.text && l.x + l.width > 0 && l.x < width && l.y + l.height > 0 && l.y < height);
    const texts = shown.map((l) => l.text);
    for (const word of ["BOAT", "LAND"]) assert.ok(texts.includes(word), `${word} shows: ${texts}`);
    assert.ok(texts.some((t) => /^Lvl \d+$/.test(t)), `a fish's level shows: ${texts}`);
    for (const l of shown) assert.ok(l.size * kCapHeight >= 12, `"${l.text}": capitals ${(l.size * kCapHeight).toFixed(1)} CSS px tall`);
    // Far off on this screen, the animals' pads: theirs too.
    const all = await page.evaluate(() => window.tidepaws.labels());
    for (const word of ["Buy", "25"]) {
      const l = all.find((x) => x.text === word);
      assert.ok(l && l.size * kCapHeight >= 12, `"${word}" ${JSON.stringify(l)}`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("the character standing on the boarding pad leaves its word in sight", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run, "?autopilot");
    const pad = kLevel.shorePads.find((p) => p.changeType === "ToShip");
    let r = null;
    for (let t = 0; t < 60; t += 0.1) {  // the autopilot walks to the pad and stands on it for a second
      await fastForward(page, 0.1);
      r = await report(page);
      if (Math.hypot(r.player.position[0] - pad.position[0], r.player.position[2] - pad.position[2]) < 0.3) break;
    }
    assert.ok(r.player.state.startsWith("Player"), `on the pad, ashore: ${r.player.state}`);
    await frames(page, 2);
    const at = (await report(page)).player.position;
    const word = (await page.evaluate(() => window.tidepaws.labels())).find((l) => l.text === "BOAT");
    assert.ok(word, "BOAT shows");
    // The character, as a box round his feet and his head.
    const corners = [];
    for (const dx of [-0.45, 0.45]) for (const dy of [0, kLevel.player.height]) corners.push(await onScreen(page, [at[0] + dx, at[1] + dy, at[2]]));
    const xs = corners.map((c) => c.x), ys = corners.map((c) => c.y);
    const body = { x: Math.min(...xs), y: Math.min(...ys), width: Math.max(...xs) - Math.min(...xs), height: Math.max(...ys) - Math.min(...ys) };
    assert.ok(!overlap(body, word), `the character ${JSON.stringify(body)} covers BOAT ${JSON.stringify(word)}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("turned on its side, the view keeps the character near the middle, not under the thumb", async () => {
    for (const [shape, lowest, highest] of [[kLandscape, 0.4, 0.62], [kPortrait, 0.6, 0.75]]) {
      const { context, page } = await openPage(run, shape);
      await load(page, run);
      await frames(page, 10);
      const at = (await report(page)).player.position;
      const middle = await onScreen(page, [at[0], at[1] + kLevel.player.height / 2, at[2]]);
      const share = middle.y / shape.viewport.height;
      assert.ok(share >= lowest && share <= highest, `${shape.viewport.width}x${shape.viewport.height}: at ${(share * 100).toFixed(0)} % of the height`);
      await context.close();
    }
  });

  test("each switch's icon shows whether it is on, and the vibration button's flip shows on the open panel", async () => {
    const { context, page, problems } = await openPage(run);
    await load(page, run);
    await frames(page, 5);
    await tapButton(page, "SettingsButton");
    await frames(page, 40);
    // The white of an icon: full for a switch that is on, faded under a cross for one that is off.
    const white = async (name) => {
      const b = (await buttons(page)).find((x) => x.name === name);
      const png = decodePng(await page.screenshot({ clip: { x: b.x, y: b.y, width: b.width, height: b.height } }));
      let n = 0;
      for (let i = 0; i < png.pixels.length; i += png.channels) if (png.pixels[i] > 225 && png.pixels[i + 1] > 225 && png.pixels[i + 2] > 225) ++n;
      return n;
    };
    const soundOn = await white("Sound"), hapticsOn = await white("Haptics");
    await tapButton(page, "Sound");
    await frames(page, 3);
    const soundOff = await white("Sound");
    assert.ok(soundOff < soundOn * 0.7, `sound off ${soundOff}, on ${soundOn}`);
    await tapButton(page, "VibrationButton");  // the panel open beside it
    await frames(page, 3);
    const hapticsOff = await white("Haptics");
    assert.ok(hapticsOff < hapticsOn * 0.7, `haptics off ${hapticsOff}, on ${hapticsOn}`);
    assert.equal((await report(page)).settings.haptics, false);
    await tapButton(page, "VibrationButton");
    await frames(page, 3);
    assert.ok(Math.abs((await white("Haptics")) - hapticsOn) < hapticsOn * 0.1, "on again");
    assert.deepEqual(problems, []);
    await context.close();
  });
});
