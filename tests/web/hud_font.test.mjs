// The HUD font the page ships is cut down to the characters the game's texts use (see
// src/app/browser/page.cmake): every text the game can show must still find its glyphs in it,
// or it draws as empty boxes in the browser only. The texts are the level's and the other
// assets' strings, and every string in the game's sources (captions, notices, the debug
// overlay's lines, the formats of numbers and "+N").
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { kBuildDir } from "./harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

/// A file of the page's packed files (index.data), by the name the game opens it under, found
/// through the package's table in index.js.
function packedFile(name) {
  const script = fs.readFileSync(path.join(kBuildDir, "index.js"), "utf8");
  const table = script.match(/loadPackage\((\{"files":.*?\})\)/);
  assert.ok(table, "index.js lists the packed files");
  const entry = JSON.parse(table[1]).files.find((f) => f.filename === name);
  assert.ok(entry, `${name} is among the packed files`);
  return fs.readFileSync(path.join(kBuildDir, "index.data")).subarray(entry.start, entry.end);
}

/// The code points a TrueType font maps to a glyph other than the missing one (its cmap's
/// format 4 and format 12 subtables).
function mappedCodePoints(font) {
  const tables = font.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < tables; ++i)
    if (font.toString("latin1", 12 + i * 16, 16 + i * 16) === "cmap") cmap = font.readUInt32BE(12 + i * 16 + 8);
  assert.ok(cmap >= 0, "the font has a cmap table");
  const mapped = new Set();
  const subtables = font.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; ++i) {
    const at = cmap + font.readUInt32BE(cmap + 4 + i * 8 + 4);
    const format = font.readUInt16BE(at);
    if (format === 4) {
      const segments = font.readUInt16BE(at + 6) / 2;
      const ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2, offsets = deltas + segments * 2;
      for (let s = 0; s < segments; ++s) {
        const end = font.readUInt16BE(ends + s * 2), start = font.readUInt16BE(starts + s * 2);
        const delta = font.readInt16BE(deltas + s * 2), offset = font.readUInt16BE(offsets + s * 2);
        for (let c = start; c <= end && c !== 0xffff; ++c) {
          let glyph;
          if (offset === 0) glyph = (c + delta) & 0xffff;
          else {
            glyph = font.readUInt16BE(offsets + s * 2 + offset + (c - start) * 2);
            if (glyph !== 0) glyph = (glyph + delta) & 0xffff;
          }
          if (glyph !== 0) mapped.add(c);
        }
      }
    } else if (format === 12) {
      const groups = font.readUInt32BE(at + 12);
      for (let g = 0; g < groups; ++g) {
        const start = font.readUInt32BE(at + 16 + g * 12), end = font.readUInt32BE(at + 20 + g * 12);
        const first = font.readUInt32BE(at + 24 + g * 12);
        for (let c = start; c <= end; ++c) if (first + (c - start) !== 0) mapped.add(c);
      }
    }
  }
  return mapped;
}

function filesUnder(dir, pattern) {
  const found = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(file, pattern));
    else if (pattern.test(entry.name)) found.push(file);
  }
  return found;
}

/// Every string in a JSON value.
function jsonStrings(value, out = []) {
  if (typeof value === "string") out.push(value);
  else if (value && typeof value === "object") for (const v of Object.values(value)) jsonStrings(v, out);
  return out;
}

/// The string literals of a C++ source, comments left out (a comment's quotes are no text).
function cppStrings(source) {
  const out = [];
  for (let i = 0; i < source.length; ++i) {
    const c = source[i], next = source[i + 1];
    if (c === "/" && next === "/") i = source.indexOf("\n", i) < 0 ? source.length : source.indexOf("\n", i);
    else if (c === "/" && next === "*") i = source.indexOf("*/", i + 2) + 1;
    else if (c === "'" && /[0-9]/.test(source[i - 1]) && /[0-9a-fA-F]/.test(next)) continue;  // 10'000
    else if (c === "'") {
      while (++i < source.length && source[i] !== "'") if (source[i] === "\\") ++i;
    } else if (c === '"') {
      let text = "";
      while (++i < source.length && source[i] !== '"') text += source[i] === "\\" ? source[++i] : source[i];
      out.push(text);
    }
  }
  return out;
}

test("the page's HUD font has a glyph for every character of the game's texts", () => {
  const glyphs = mappedCodePoints(packedFile("/fonts/DejaVuSans.ttf"));
  const texts = [
    ...filesUnder(path.join(root, "assets"), /\.json$/).flatMap((f) => jsonStrings(JSON.parse(fs.readFileSync(f, "utf8")))),
    ...filesUnder(path.join(root, "src"), /\.(cpp|h)$/).flatMap((f) => cppStrings(fs.readFileSync(f, "utf8"))),
    "0123456789 +-.,:/%",
  ];
  assert.ok(texts.length > 1000, `found the game's texts (${texts.length})`);
  const missing = new Map();
  for (const text of texts)
    for (const ch of text) {
      const cp = ch.codePointAt(0);
      if (cp >= 32 && !glyphs.has(cp) && !missing.has(ch)) missing.set(ch, text);
    }
  assert.deepEqual([...missing].map(([ch, text]) => `U+${ch.codePointAt(0).toString(16).padStart(4, "0")} in "${text}"`), []);
  // And the cut has not gone too far the other way: what is left is about printable ASCII.
  assert.ok(glyphs.size >= 95 && glyphs.size < 200, `${glyphs.size} characters kept`);
});
