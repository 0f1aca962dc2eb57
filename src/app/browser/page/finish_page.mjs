// Finishes the browser build's page folder once emscripten has written index.html and the files
// it loads: the game's icons (drawn by icons.mjs), the web app manifest, and the service worker
// (sw.js), whose version is a digest of every file it keeps, so that each build that changes any
// of them is a new version. Everything it writes is a plain file: any static web server serves
// the folder as it is.
//
//   node finish_page.mjs PAGE_DIR
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { drawIcon, encodeIco, encodePng } from "./icons.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

/// What the page starts with.
export const kStartFiles = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest"];
/// What the browser shows the page by: the tab's icon, the installed game's.
export const kIconFiles = ["favicon.ico", "apple-touch-icon.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png"];
export const kServiceWorker = "sw.js";

const kIcons = {
  "apple-touch-icon.png": () => encodePng(drawIcon(180, { maskable: true }), 180),  // iOS rounds its corners itself
  "icon-192.png": () => encodePng(drawIcon(192), 192),
  "icon-512.png": () => encodePng(drawIcon(512), 512),
  "icon-maskable-512.png": () => encodePng(drawIcon(512, { maskable: true }), 512),
  "favicon.ico": () => encodeIco([16, 32, 48].map((size) => ({ size, png: encodePng(drawIcon(size), size) }))),
};

const digest = (bytes, algorithm = "sha256") => crypto.createHash(algorithm).update(bytes).digest();

/// The version of the files in `dir`: a digest of their names and contents.
export function pageVersion(dir) {
  const all = crypto.createHash("sha256");
  for (const name of [...kStartFiles, ...kIconFiles]) all.update(`${name}\n`).update(digest(fs.readFileSync(path.join(dir, name))));
  return all.digest("hex").slice(0, 16);
}

/// Writes the icons (when they are missing or older than what draws them), the manifest and the
/// service worker into `dir`, which holds the linked page. Returns the version.
export function finishPage(dir) {
  const drawnAt = fs.statSync(path.join(here, "icons.mjs")).mtimeMs;
  for (const [name, draw] of Object.entries(kIcons)) {
    const file = path.join(dir, name);
    if (!fs.existsSync(file) || fs.statSync(file).mtimeMs < drawnAt) fs.writeFileSync(file, draw());
  }
  fs.copyFileSync(path.join(here, "manifest.webmanifest"), path.join(dir, "manifest.webmanifest"));

  const version = pageVersion(dir);
  const kept = [...kStartFiles, ...kIconFiles].map((name) => ({
    name,
    integrity: `sha384-${digest(fs.readFileSync(path.join(dir, name)), "sha384").toString("base64")}`,
  }));
  const worker = fs.readFileSync(path.join(here, "sw.js"), "utf8")
    .replace("@VERSION@", version)
    .replace("/*@FILES@*/", kept.map((f) => JSON.stringify(f)).join(", "));
  fs.writeFileSync(path.join(dir, kServiceWorker), worker);
  return version;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 3) {
    console.error("usage: finish_page.mjs PAGE_DIR");
    process.exit(2);
  }
  console.log(`tidepaws: page version ${finishPage(process.argv[2])}`);
}
