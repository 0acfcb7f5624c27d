// The site's server, without a browser: the build's compressed copies (FILE.br, FILE.gz) served
// as they are, compression on the spot only where there is none or it is older than its file,
// and a request it cannot read answered with 400 and one line in its log.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import http from "node:http";
import { connect } from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync } from "node:zlib";

const serveScript = fileURLToPath(new URL("../../backends/web/serve.mjs", import.meta.url));
let root, server, port;
let log = "";
let logChanged = () => {};

const fastBrotli = (text) => brotliCompressSync(text, { params: { [constants.BROTLI_PARAM_QUALITY]: 1 } });

before(async () => {
  root = mkdtempSync(path.join(os.tmpdir(), "sudoku-serve-"));
  const write = (name, text) => writeFileSync(path.join(root, name), text);
  write("index.html", "<!doctype html><title>Sudoku</title>" + "<p>cell</p>".repeat(200));
  // The build's copies, made fast here so that they differ from what the server would make.
  write("game.js", "let cell = 0;\n".repeat(200));
  write("game.js.br", fastBrotli("let cell = 0;\n".repeat(200)));
  write("game.js.gz", gzipSync("let cell = 0;\n".repeat(200), { level: 1 }));
  // A copy older than its file (the file changed after the build): not served.
  write("sw.js", "const version = 2;\n".repeat(100));
  write("sw.js.br", fastBrotli("const version = 1;\n".repeat(100)));
  const past = new Date(Date.now() - 3600e3);
  utimesSync(path.join(root, "sw.js.br"), past, past);

  server = spawn(process.execPath, [serveScript, "--root", root, "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
  server.stderr.on("data", (chunk) => {
    log += chunk;
    logChanged();
  });
  port = await new Promise((resolve, reject) => {
    let seen = "";
    server.on("exit", (code) => reject(new Error(`the server ended with ${code}: ${log}`)));
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const m = /:(\d+)\//.exec(seen);
      if (m) resolve(Number(m[1]));
    });
  });
});

after(() => {
  server?.kill();
  if (root) rmSync(root, { recursive: true, force: true });
});

// The answer's status, headers and body as sent (not decompressed).
const get = (target, headers = {}) =>
  new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: target, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });

// Waits for the log to have `lines` lines (the server writes its line before it answers).
const logLines = (lines) =>
  new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the log has not ${lines} lines: ${JSON.stringify(log)}`)), 10000);
    const check = () => {
      const got = log.split("\n").filter(Boolean);
      if (got.length >= lines) {
        clearTimeout(timer);
        resolve(got);
      }
    };
    logChanged = check;
    check();
  });

test("the build's compressed copies are served as they are, others compressed on the spot", async () => {
  const copy = (name) => readFileSync(path.join(root, name));
  const decode = { br: brotliDecompressSync, gzip: gunzipSync, "": (b) => b };
  const cases = [
    { file: "game.js", accept: "gzip, deflate, br", encoding: "br", sent: copy("game.js.br") },
    { file: "game.js", accept: "gzip", encoding: "gzip", sent: copy("game.js.gz") },
    { file: "game.js", accept: "", encoding: "", sent: copy("game.js") },
    { file: "sw.js", accept: "br", encoding: "br" },  // its copy is older than the file
    { file: "index.html", accept: "br", encoding: "br" },  // no copy
    { file: "ofl.php?mode=3&level=12", accept: "br", encoding: "br", text: copy("index.html") },
  ];
  for (const c of cases) {
    const res = await get("/" + c.file, c.accept ? { "Accept-Encoding": c.accept } : {});
    assert.equal(res.status, 200, c.file);
    assert.equal(res.headers["content-encoding"] ?? "", c.encoding, c.file);
    if (c.sent) assert.deepEqual(res.body, c.sent, `${c.file} (${c.accept}) is the build's own file`);
    const text = c.text ?? copy(c.file.split("?")[0]);
    assert.deepEqual(decode[c.encoding](res.body), text, `${c.file} (${c.accept}) decodes to the file`);
  }
  assert.equal(log, "", "nothing logged for answered requests");
});

test("a request it cannot read is answered with 400 and one log line", async () => {
  const bad = await get("/%E0%A4%A");
  assert.equal(bad.status, 400);
  let lines = await logLines(1);
  assert.equal(lines.length, 1);
  assert.match(lines[0], /^serve: 400: GET "\/%E0%A4%A": URI malformed/);

  // Not HTTP at all: the parser refuses it before any handler.
  const answer = await new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1", () => socket.write("NOT A REQUEST\r\n\r\n"));
    let text = "";
    socket.on("data", (c) => (text += c));
    socket.on("end", () => resolve(text));
    socket.on("error", reject);
  });
  assert.match(answer, /^HTTP\/1\.1 400 /);
  lines = await logLines(2);
  assert.equal(lines.length, 2);
  assert.match(lines[1], /^serve: 400: a malformed request/);

  assert.equal((await get("/index.html")).status, 200, "the server goes on");
});
