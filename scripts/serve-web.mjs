#!/usr/bin/env node
// Serves the browser build's page (index.html and the three files it fetches, its service worker,
// manifest and icons) from build/web, and nothing else of that folder. Files go out gzipped to
// browsers that take it, with their real length in X-Decoded-Length for the page's progress bar
// and an ETag, as most servers give, so that the service worker's check for a new build costs a
// 304 when there is none. They are read afresh when they change: after a rebuild, the next load of
// the page fetches the new build for its service worker and the one after it plays it.
//
//   node scripts/serve-web.mjs [--host ADDRESS] [--port N] [--dir DIR]
//
// --host defaults to 127.0.0.1 (this machine only); a phone on the same network needs the
// machine's address there, or 0.0.0.0 for every address it has. --port defaults to 8080, and
// when that one is taken the next free one is used; 0 takes any free port. The address to open is
// printed once the server listens.
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const kFiles = {
  "/index.html": "text/html; charset=utf-8",
  "/index.js": "text/javascript; charset=utf-8",
  "/index.wasm": "application/wasm",
  "/index.data": "application/octet-stream",
  "/sw.js": "text/javascript; charset=utf-8",
  "/manifest.webmanifest": "application/manifest+json",
  "/favicon.ico": "image/x-icon",
  "/apple-touch-icon.png": "image/png",
  "/icon-192.png": "image/png",
  "/icon-512.png": "image/png",
  "/icon-maskable-512.png": "image/png",
};

// The page's files, gzipped once per version of each.
function fileCache(dir) {
  const cache = new Map();
  return (name) => {
    const file = path.join(dir, name);
    const stat = fs.statSync(file);
    const known = cache.get(name);
    if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known;
    const body = fs.readFileSync(file);
    const etag = `W/"${crypto.createHash("sha256").update(body).digest("base64url").slice(0, 27)}"`;  // weak: gzipped or not
    const entry = { mtimeMs: stat.mtimeMs, size: stat.size, body, etag, gzipped: zlib.gzipSync(body, { level: 9 }) };
    cache.set(name, entry);
    return entry;
  };
}

/// Starts serving `dir`; resolves to the listening server once it listens. A taken `port` moves on
/// to the next one unless `exactPort` is set.
export function serve({ dir, host = "127.0.0.1", port = 8080, exactPort = false, log = () => {} }) {
  const read = fileCache(dir);
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://page").pathname.replace(/^\/$/, "/index.html");
    const type = kFiles[name];
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    if (!type) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    let entry;
    try {
      entry = read(name);
    } catch (e) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end(`${name} is not built\n`);
      return;
    }
    if (request.headers["if-none-match"] === entry.etag) {
      response.writeHead(304, { ETag: entry.etag, "Cache-Control": "no-cache" }).end();
      log(`${request.method} ${name} not modified`);
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const body = gzip ? entry.gzipped : entry.body;
    const headers = {
      "Content-Type": type,
      "Content-Length": body.length,
      "X-Decoded-Length": entry.body.length,
      "Cache-Control": "no-cache",
      ETag: entry.etag,
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (gzip) headers["Content-Encoding"] = "gzip";
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
    log(`${request.method} ${name} ${body.length} bytes`);
  });
  return new Promise((resolve, reject) => {
    let tries = 0;
    server.on("error", (e) => {
      if (e.code === "EADDRINUSE" && !exactPort && port !== 0 && tries++ < 20) {
        server.listen(++port, host);
        return;
      }
      reject(e);
    });
    server.on("listening", () => resolve(server));
    server.listen(port, host);
  });
}

/// The addresses a phone can open: the host as given, or each of this machine's IPv4 addresses
/// when the server listens on all of them.
function pageAddresses(host, port) {
  if (host !== "0.0.0.0" && host !== "::") return [`http://${host.includes(":") ? `[${host}]` : host}:${port}/`];
  const addresses = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === "IPv4") addresses.push(`http://${a.address}:${port}/`);
  return addresses;
}

function main(argv) {
  const options = { dir: path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "build", "web"), host: "127.0.0.1", port: 8080 };
  for (let i = 0; i < argv.length; ++i) {
    const [flag, inline] = argv[i].split(/=(.*)/s);
    const value = () => (inline !== undefined ? inline : argv[++i]);
    if (flag === "--host") options.host = value();
    else if (flag === "--port") options.port = Number(value());
    else if (flag === "--dir") options.dir = value();
    else {
      console.error(`serve-web: unknown option '${argv[i]}'\nusage: serve-web.mjs [--host ADDRESS] [--port N] [--dir DIR]`);
      process.exit(2);
    }
    if (!options.host || !Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
      console.error(`serve-web: ${flag} needs a value (an address, a port from 0 to 65535)`);
      process.exit(2);
    }
  }
  if (!fs.existsSync(path.join(options.dir, "index.html"))) {
    console.error(`serve-web: ${options.dir}/index.html is not built (scripts/build-web.sh --target tidepaws_page)`);
    process.exit(1);
  }
  serve(options).then(
    (server) => {
      const { port } = server.address();
      console.log(`tidepaws: serving the browser build on ${options.host}, port ${port}; open`);
      for (const address of pageAddresses(options.host, port)) console.log(`  ${address}`);
      console.log("(Ctrl-C stops)");
    },
    (e) => {
      console.error(`serve-web: cannot listen on ${options.host} port ${options.port}: ${e.message}`);
      process.exit(1);
    },
  );
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main(process.argv.slice(2));
