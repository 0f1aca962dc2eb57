// The game's icons, drawn at build time: a golden paw on the harbour's sea, in the page's own
// colours. Each is drawn from shapes at its own size, sampled several times a pixel (more for the
// small ones, which must stay crisp); PNG and ICO are written here too, with node's zlib only.
import zlib from "node:zlib";

const kSeaTop = [0x1e, 0x8f, 0xd0];
const kSeaBottom = [0x0d, 0x3b, 0x4f];  // the page's background and theme colour
const kWave = [0x5c, 0xc2, 0xf0];
const kPaw = [0xff, 0xd2, 0x3f];         // the page's loading bar
const kPawRim = [0xb8, 0x7a, 0x0c];

// Inside an ellipse centred at (cx, cy) with radii (rx, ry), turned by `turn` radians.
function inEllipse(x, y, cx, cy, rx, ry, turn = 0) {
  const c = Math.cos(turn), s = Math.sin(turn);
  const dx = x - cx, dy = y - cy;
  const u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
  return u * u + v * v <= 1;
}

// Inside a square of side 1 with corners rounded to `r`.
function inRoundedSquare(x, y, r) {
  const qx = Math.max(Math.abs(x - 0.5) - (0.5 - r), 0), qy = Math.max(Math.abs(y - 0.5) - (0.5 - r), 0);
  return qx * qx + qy * qy <= r * r;
}

// The paw, in a unit square: a wide pad and four toes over it. `grow` widens every shape (the rim).
function inPaw(x, y, grow = 0) {
  if (inEllipse(x, y, 0.5, 0.63, 0.2 + grow, 0.16 + grow)) return true;
  if (inEllipse(x, y, 0.5, 0.71, 0.25 + grow, 0.1 + grow)) return true;
  const toes = [[0.27, 0.44, -0.45], [0.41, 0.3, -0.15], [0.59, 0.3, 0.15], [0.73, 0.44, 0.45]];
  return toes.some(([cx, cy, turn]) => inEllipse(x, y, cx, cy, 0.075 + grow, 0.1 + grow, turn));
}

// The colour at (x, y) of the unit square, or null outside the icon. `pawScale` shrinks the paw
// about the middle (a maskable icon keeps it inside the middle 80 %); `rounded` cuts the corners.
function shade(x, y, { rounded, pawScale }) {
  if (rounded && !inRoundedSquare(x, y, 0.22)) return null;
  const px = 0.5 + (x - 0.5) / pawScale, py = 0.5 + (y - 0.5) / pawScale;
  if (inPaw(px, py)) return kPaw;
  if (inPaw(px, py, 0.025)) return kPawRim;
  // Two swells of the sea across the bottom.
  for (const [level, height] of [[0.83, 0.035], [0.92, 0.03]]) {
    const crest = level + height * Math.sin(x * Math.PI * 4 + level * 9);
    if (y > crest && y < crest + 0.025) return kWave;
  }
  return kSeaTop.map((c, i) => c + (kSeaBottom[i] - c) * y);
}

/// The icon as RGBA pixels, `size` across. `maskable`: the whole square is the sea (the system
/// cuts its own shape) and the paw keeps to its middle.
export function drawIcon(size, { maskable = false } = {}) {
  const pixels = Buffer.alloc(size * size * 4);
  const style = { rounded: !maskable, pawScale: maskable ? 0.72 : 0.92 };
  const samples = size >= 128 ? 4 : 8, n = samples * samples;
  for (let py = 0; py < size; ++py)
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < samples; ++sy)
        for (let sx = 0; sx < samples; ++sx) {
          const c = shade((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, style);
          if (!c) continue;
          sum[0] += c[0];
          sum[1] += c[1];
          sum[2] += c[2];
          sum[3] += 1;
        }
      const at = (py * size + px) * 4;
      if (sum[3] > 0) for (let i = 0; i < 3; ++i) pixels[at + i] = Math.round(sum[i] / sum[3]);
      pixels[at + 3] = Math.round((255 * sum[3]) / n);
    }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/// An 8-bit RGBA PNG of `size` x `size` pixels.
export function encodePng(pixels, size) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc((size * 4 + 1) * size);
  for (let y = 0; y < size; ++y) pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

/// An ICO file holding the given PNGs ({size, png}), as every browser reads one.
export function encodeIco(images) {
  const head = Buffer.alloc(6 + images.length * 16);
  head.writeUInt16LE(1, 2);  // an icon
  head.writeUInt16LE(images.length, 4);
  let offset = head.length;
  images.forEach(({ size, png }, i) => {
    const entry = 6 + i * 16;
    head[entry] = size >= 256 ? 0 : size;
    head[entry + 1] = size >= 256 ? 0 : size;
    head.writeUInt16LE(1, entry + 4);   // colour planes
    head.writeUInt16LE(32, entry + 6);  // bits per pixel
    head.writeUInt32LE(png.length, entry + 8);
    head.writeUInt32LE(offset, entry + 12);
    offset += png.length;
  });
  return Buffer.concat([head, ...images.map((i) => i.png)]);
}
