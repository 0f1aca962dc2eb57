// Measures the browser build in headless chromium (software-rendered here) next to the desktop
// build, in one run, and prints the figures; it checks nothing. Run after both builds:
//
//   node tests/web/measure.mjs [path/to/desktop/tidepaws]
//
// - payload: every file a first visit waits for (the page, what it loads, its manifest and service
//   worker), gzipped (-9), and their sum; and the icons, which come after the first frame;
// - navigation to the first game frame, on this machine's own network and on an emulated fast 4G
//   one (9 Mbit/s down, 1.5 Mbit/s up, 150 ms latency; the server gzips, as most do);
// - the harbour while sailing (the autopilot's first trip out, 10 s to 17 s of game time): the
//   wall time between the page's frames and the game's own work per frame (its step and its
//   drawing), on a phone (390 x 844 CSS pixels at ratio 3, drawn at 2) and on a 540 x 960 canvas;
// - the desktop build playing the same game in its window (540 x 960, under Xvfb, Mesa's
//   llvmpipe), which draws as fast as it can there: the autopilot's run to the end of that first
//   sail, 17 s of game time (the window's game time follows the wall clock), over its frames. That
//   is walking as well as sailing; the two draw alike.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import {
  fastForward, frameStats, frames, kBuildDir, kIconFiles, kPageFiles, kPortrait, openPage, report, startBrowser, waitForGame,
} from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const desktop = process.argv[2] || path.resolve(here, "../../build/default/src/app/tidepaws");
const kSailFrom = 10, kSailTo = 17;

function payload(files) {
  const sizes = files.map((f) => [f, zlib.gzipSync(fs.readFileSync(path.join(kBuildDir, f)), { level: 9 }).length]);
  const total = sizes.reduce((a, [, n]) => a + n, 0);
  return `${(total / 1000).toFixed(0)} kB (${total} bytes) gzipped ` +
         `(${sizes.map(([f, n]) => `${f} ${(n / 1000).toFixed(1)} kB`).join(", ")})`;
}

// A phone on a fast 4G network, by the DevTools protocol's network emulation: what the first visit
// waits for before the harbour shows.
const kFast4G = { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };
async function firstFrameOnFast4G(run) {
  const { context, page } = await openPage(run, kPortrait);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", kFast4G);
  await page.goto(run.url());
  await waitForGame(page);
  const firstFrame = await page.evaluate(() => window.tidepaws.firstFrameMs);
  await context.close();
  return `first frame on fast 4G (9 Mbit/s, 150 ms latency): ${firstFrame.toFixed(0)} ms after navigation`;
}

async function browserFigures(run, shape, label) {
  const { context, page } = await openPage(run, shape);
  const navigated = Date.now();
  await page.goto(run.url("?autopilot"));
  await waitForGame(page);
  const firstFrame = await page.evaluate(() => window.tidepaws.firstFrameMs);
  const loadWall = Date.now() - navigated;
  await fastForward(page, kSailFrom - (await report(page)).simulatedTime);
  await frames(page, 10);
  await page.evaluate(() => window.tidepaws.resetFrameStats());
  const state = (await report(page)).player.state;
  await frames(page, 120);
  const stats = await frameStats(page);
  const after = (await report(page)).player.state;
  await context.close();
  return `${label} (${stats.width}x${stats.height}): first frame ${firstFrame.toFixed(0)} ms after navigation (${loadWall} ms as the driver saw it); ` +
         `sailing (${state} -> ${after}): ${stats.intervalMeanMs.toFixed(1)} ms between frames, game work ${stats.workMeanMs.toFixed(2)} ms ` +
         `(p99 ${stats.workP99Ms.toFixed(1)} ms), ${stats.drawCalls} draw calls`;
}

function desktopFrames(seconds, dir) {
  const reportFile = path.join(dir, `${seconds}.json`);
  execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1024x1280x24", desktop, "play", "--autopilot", "--seconds", String(seconds),
                            "--data-dir", path.join(dir, `data-${seconds}`), "--report", reportFile],
               { env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: "1" }, stdio: "ignore" });
  return JSON.parse(fs.readFileSync(reportFile, "utf8")).frames;
}

function desktopFigures() {
  if (!fs.existsSync(desktop)) return `desktop: ${desktop} is not built`;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tidepaws-measure-"));
  try {
    const drawn = desktopFrames(kSailTo, dir);
    return `desktop window (540x960, Xvfb, llvmpipe): ${(kSailTo * 1000 / drawn).toFixed(1)} ms between frames ` +
           `(${drawn} frames in ${kSailTo} s of walking, boarding and sailing)`;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const run = await startBrowser();
try {
  console.log(`payload: ${payload(kPageFiles)}`);
  console.log(`icons, after the first frame: ${payload(kIconFiles)}`);
  console.log(await firstFrameOnFast4G(run));
  console.log(await browserFigures(run, kPortrait, "phone"));
  console.log(await browserFigures(run, { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 }, "540x960 canvas"));
} finally {
  await run.stop();
}
console.log(desktopFigures());
