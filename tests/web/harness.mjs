// What the browser tests share: Debian's chromium driven by playwright-core, the page served from
// the browser build, phone-shaped contexts, and the page's hooks (window.tidepaws).
//
// Each run keeps chromium's caches and settings (and Mesa's shader cache) in a temporary folder of
// its own, removed at the end, so nothing lands in the home folder.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import { chromium } from "playwright-core";

import { serve } from "../../scripts/serve-web.mjs";
import { kIconFiles, kServiceWorker, kStartFiles } from "../../src/app/browser/page/finish_page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const kBuildDir = process.env.TIDEPAWS_WEB_BUILD || path.resolve(here, "../../build/web");
/// What a first visit waits for: the files the page starts with (the manifest among them) and
/// its service worker.
export const kPageFiles = [...kStartFiles, kServiceWorker];
/// The icons, which the browser fetches when it wants them.
export { kIconFiles };
/// The desktop's game, which replays what the page records (the default build, or TIDEPAWS_EXE).
export const kDesktopGame = process.env.TIDEPAWS_EXE || path.resolve(here, "../../build/default/src/app/tidepaws");

// A phone held upright, and the same phone turned.
export const kPortrait = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const kLandscape = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

/// Debian's chromium on PATH: the program itself rather than the launcher script in front of it,
/// which only adds the distribution's own flags.
export function findChromium() {
  let onPath;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      onPath = execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
      if (onPath) break;
    } catch {}
  }
  if (!onPath) throw new Error("chromium is not installed (scripts/setup.sh installs it)");
  const real = fs.realpathSync(onPath);
  const binary = path.join("/usr/lib", path.basename(real), path.basename(real));
  if (fs.readFileSync(real).subarray(0, 2).toString() === "#!" && fs.existsSync(binary)) return binary;
  return real;
}

/// Starts the server (of the build, or of `dir`) and chromium. `stop()` ends both and removes the
/// run's temporary folder.
export async function startBrowser({ dir = kBuildDir } = {}) {
  for (const file of [...kPageFiles, ...kIconFiles])
    if (!fs.existsSync(path.join(dir, file))) throw new Error(`${dir}/${file} is not built (scripts/build-web.sh)`);
  const home = fs.mkdtempSync(path.join(os.tmpdir(), "tidepaws-web-test-"));
  const env = {
    ...process.env,
    XDG_CACHE_HOME: path.join(home, "cache"),
    XDG_CONFIG_HOME: path.join(home, "config"),
    MESA_SHADER_CACHE_DIR: path.join(home, "mesa"),
  };
  const server = await serve({ dir, host: "127.0.0.1", port: 0 });
  // No GPU here: WebGL 2 runs on chromium's software renderer, which it must be allowed to use.
  const browser = await chromium.launch({ executablePath: findChromium(), args: ["--headless=new", "--enable-unsafe-swiftshader"], env });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    browser,
    origin,
    url: (query = "") => `${origin}/${query}`,
    async stop() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
      fs.rmSync(home, { recursive: true, force: true });
    },
  };
}

/// Every uncaught exception of every page opened since the last call, which takes them: a test
/// file checks after each test that there were none (an error that escapes a frame stops the game).
const escaped = [];
export function takePageErrors() {
  return escaped.splice(0, escaped.length);
}

/// A fresh context (its own storage) and page; every console error and uncaught exception of the
/// page is kept in `problems`, and every address it fetched in `fetched`.
export async function openPage(run, shape = kPortrait, setup) {
  const context = await run.browser.newContext(shape);
  const page = await context.newPage();
  const problems = [];
  const fetched = [];
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => {
    problems.push(`page: ${e.message}`);
    escaped.push(e.message);
  });
  page.on("request", (r) => fetched.push(r.url()));
  if (setup) await setup(page);
  return { context, page, problems, fetched };
}

/// Opens the page at `query` and waits for its first game frame.
export async function load(page, run, query = "") {
  await page.goto(run.url(query));
  await waitForGame(page);
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.tidepaws && window.tidepaws.ready(), null, { timeout: 60000 });
}

export const report = (page) => page.evaluate(() => window.tidepaws.report());
export const buttons = (page) => page.evaluate(() => window.tidepaws.buttons());
export const stick = (page) => page.evaluate(() => window.tidepaws.stick());
export const recording = (page) => page.evaluate(() => window.tidepaws.record());
export const frameStats = (page) => page.evaluate(() => window.tidepaws.frameStats());
export const fastForward = (page, seconds) => page.evaluate((s) => window.tidepaws.fastForward(s), seconds);

/// Waits for `frames` more animation frames of the page.
export async function frames(page, count) {
  await page.evaluate(
    (n) => new Promise((resolve) => {
      const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }),
    count,
  );
}

/// A phone's notch, rounded corners and home indicator, as CSS's env(safe-area-inset-*) reports
/// them to the page (the DevTools protocol's emulation): {top, right, bottom, left} in CSS pixels.
const emulations = new WeakMap();
export async function emulateSafeArea(page, insets) {
  if (!emulations.has(page)) emulations.set(page, await page.context().newCDPSession(page));
  await emulations.get(page).send("Emulation.setSafeAreaInsetsOverride", { insets });
}

/// Fingers on the touch screen, by the DevTools protocol (what a phone's touch screen sends). Each
/// call lists the fingers down after it, with ids; a finger left out of a move has lifted, and up()
/// lifts all that are left.
export async function touchScreen(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  return {
    down: (points) => send("touchStart", points),
    move: (points) => send("touchMove", points),
    up: () => send("touchEnd", []),
  };
}

/// Taps the middle of the button the game names `name` (one the game would click now).
export async function tapButton(page, name) {
  const buttons = await page.evaluate(() => window.tidepaws.buttons());
  const button = buttons.find((b) => b.name === name);
  if (!button) throw new Error(`no button "${name}" to tap (there are ${buttons.map((b) => b.name).join(", ")})`);
  await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
}

/// Decodes an 8-bit RGB or RGBA PNG (a screenshot) into {width, height, channels, pixels}.
export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const chunk = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      if (chunk[8] !== 8 || (chunk[9] !== 2 && chunk[9] !== 6) || chunk[12] !== 0) throw new Error("not an 8-bit RGB(A) PNG");
      channels = chunk[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(chunk);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 255;
    }
  }
  return { width, height, channels, pixels };
}

/// What a picture of the harbour is made of: water, land, sand, and many shades (a blank or
/// one-colour canvas has none of them).
export function harbourColours(png) {
  const counts = { water: 0, grass: 0, sand: 0, distinct: new Set(), total: png.width * png.height };
  for (let i = 0; i < png.pixels.length; i += png.channels) {
    const r = png.pixels[i], g = png.pixels[i + 1], b = png.pixels[i + 2];
    if (b > r + 60 && b > g + 10) counts.water++;
    else if (g > r + 30 && g > b + 40) counts.grass++;
    else if (r > 200 && g > 170 && b < 180 && r > b + 50) counts.sand++;
    counts.distinct.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
  }
  return counts;
}
