// Writes FILE.br (brotli 11) and FILE.gz (gzip 9) beside each file of the site that is worth
// compressing, as the build's last step, so that serve.mjs and any static host that serves
// precompressed files answer at once instead of compressing on the first request (a brotli 11
// of the game's wasm takes seconds). A copy already newer than its file is kept; copies whose
// file is gone are removed. The output depends only on the file's bytes (gzip's header carries
// no name and no time), so the same site compresses to the same files.
//
//   node precompress.mjs SITE_DIR
import { readdirSync, readFileSync, statSync, unlinkSync, writeFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";

// What serve.mjs compresses too: not pictures (compressed already), not files of a few bytes.
export const worthCompressing = (name, size) => !/\.(png|svg|jpe?g|webp|gif|ico)$/i.test(name) && size > 512;
const suffixes = [".br", ".gz"];
const compressors = {
  ".br": (body) => brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }),
  ".gz": (body) => gzipSync(body, { level: 9 }),
};

function walk(dir, out) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) walk(path, out);
    else if (entry.isFile()) out.push(path);
  }
  return out;
}

function precompress(site) {
  let written = 0;
  for (const path of walk(site, []).sort()) {
    const suffix = suffixes.find((s) => path.endsWith(s));
    if (suffix) {
      if (!existsSync(path.slice(0, -suffix.length))) unlinkSync(path);
      continue;
    }
    const info = statSync(path);
    for (const s of suffixes) {
      const copy = path + s;
      if (!worthCompressing(path, info.size)) {
        if (existsSync(copy)) unlinkSync(copy);
        continue;
      }
      if (existsSync(copy) && statSync(copy).mtimeMs >= info.mtimeMs) continue;
      writeFileSync(copy, compressors[s](readFileSync(path)));
      ++written;
    }
  }
  return written;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = process.argv[2];
  if (!site) {
    console.error("usage: node precompress.mjs SITE_DIR");
    process.exit(2);
  }
  const written = precompress(site);
  if (written > 0) console.log(`precompress: ${written} files written in ${site}`);
}
