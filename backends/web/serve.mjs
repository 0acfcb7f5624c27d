// Serves the web game's site as a static host would, for playing on this machine and for the
// browser tests: the files of the site, compressed when the browser takes it (the build's FILE.br
// and FILE.gz beside each file, made on the first request only where there is none), and the
// share link's address (ofl.php?mode=M&level=L) answered with the game's page. A request it
// cannot read is answered with 400 and one line on standard error.
//
//   node serve.mjs --root build/web/site [--port 8080] [--host 127.0.0.1]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { worthCompressing } from "./precompress.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = resolve(option("--root", "build/web/site"));
const port = Number(option("--port", "8080"));
const host = option("--host", "127.0.0.1");
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error("serve: --port takes a port number");
  process.exit(2);
}

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml", ".json": "application/json", ".txt": "text/plain; charset=utf-8",
};
const compressed = new Map();  // path + encoding -> bytes, made once per file version

// The build's compressed copy of `path`, when there is one at least as new as the file.
async function precompressed(path, encoding, mtime) {
  const copy = path + (encoding === "br" ? ".br" : ".gz");
  const info = await stat(copy).catch(() => null);
  return info && info.isFile() && info.mtimeMs >= mtime ? readFile(copy) : null;
}

function encode(path, body, encoding, mtime) {
  const key = path + "\0" + encoding + "\0" + mtime;
  if (!compressed.has(key)) {
    compressed.set(key, encoding === "br"
      ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })
      : gzipSync(body, { level: 9 }));
  }
  return compressed.get(key);
}

const refuse = (res, status, why) => {
  console.error(`serve: ${status}: ${why}`);
  if (res.headersSent) return res.destroy();
  res.writeHead(status, { "Content-Type": "text/plain" }).end(status === 400 ? "bad request\n" : "");
};

const server = createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch (e) {
    refuse(res, 400, `${req.method} ${JSON.stringify(req.url)}: ${e.message}`);
    return;
  }
  try {
    if (path.endsWith("/")) path += "index.html";
    if (path.endsWith("/ofl.php")) path = path.slice(0, -"ofl.php".length) + "index.html";
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const info = await stat(file).catch(() => null);
    if (!info || !info.isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const type = types[extname(file)] || "application/octet-stream";
    // Every file is checked again before use (a new build may have changed it), and a file
    // that has not changed costs one short answer: the service worker's install, right after
    // the first visit, then transfers nothing that the visit already had.
    const etag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}"`;
    const headers = {
      "Content-Type": type,
      "Cache-Control": "no-cache",
      "ETag": etag,
      "X-Content-Type-Options": "nosniff",
      "Vary": "Accept-Encoding",
    };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = null;
    const accepted = String(req.headers["accept-encoding"] || "");
    if (worthCompressing(file, info.size)) {
      const encoding = /\bbr\b/.test(accepted) ? "br" : /\bgzip\b/.test(accepted) ? "gzip" : "";
      if (encoding) {
        body = (await precompressed(file, encoding, info.mtimeMs)) ??
          encode(file, await readFile(file), encoding, info.mtimeMs);
        headers["Content-Encoding"] = encoding;
      }
    }
    body ??= await readFile(file);
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  } catch (e) {
    refuse(res, 500, `${req.method} ${JSON.stringify(req.url)}: ${e.message}`);
  }
});
// A request that is no HTTP at all (a malformed request line or header) never reaches the
// handler above.
server.on("clientError", (e, socket) => {
  console.error(`serve: 400: a malformed request (${e.code || e.message})`);
  if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
  else socket.destroy();
});
server.listen(port, host, () => {
  const a = server.address();
  console.log(`Sudoku is served on http://${host}:${a.port}/`);
});
