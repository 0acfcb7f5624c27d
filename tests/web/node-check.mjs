// Not a test: says in one line whether this Node runs the test tools, from the `engines` of each
// package in package-lock.json. Exit 0 when it does, 1 (and the line on stderr) when it does not.
// Runs before the tools are installed, so it needs nothing but Node itself.
import { readFileSync } from 'node:fs';

const lock = JSON.parse(readFileSync(new URL('./package-lock.json', import.meta.url), 'utf8'));
const have = process.versions.node.split('.').map(Number);

const parse = (text) => {
  const v = text.replace(/^v/, '').split('.').map((p) => Number(p) || 0);
  while (v.length < 3) v.push(0);
  return v;
};
const compare = (a, b) => a[0] - b[0] || a[1] - b[1] || a[2] - b[2];

// One comparator of a range ("^22.2", ">= 18", "<24", "20.x") as a test of a version.
const comparator = (text) => {
  const [, op, ver] = text.match(/^(\^|~|>=|<=|>|<|=)?v?([\d.x*]+)$/) ?? [];
  if (ver === undefined) return null;
  const given = ver.split('.').filter((p) => /^\d+$/.test(p)).length; // "20.x" gives 1
  if (given === 0) return () => true;
  const v = parse(ver.split('.').slice(0, given).join('.'));
  const up = (i) => v.map((p, j) => (j < i ? p : j === i ? p + 1 : 0));
  const within = (top) => (h) => compare(h, v) >= 0 && compare(h, top) < 0;
  switch (op) {
    case '^': return within(up(v[0] > 0 ? 0 : 1));
    case '~': return within(up(given > 1 ? 1 : 0));
    case '>=': return (h) => compare(h, v) >= 0;
    case '<=': return (h) => compare(h, v) <= 0;
    case '>': return (h) => compare(h, v) > 0;
    case '<': return (h) => compare(h, v) < 0;
    default: return given < 3 ? within(up(given - 1)) : (h) => compare(h, v) === 0;
  }
};

// A range is alternatives joined by "||", each a list of comparators that must all hold. A range
// this does not read is left to npm's own warning.
const accepts = (range) =>
  range.split('||').some((alt) => {
    const parts = alt.trim().replace(/(>=|<=|>|<|=|\^|~)\s+/g, '$1').split(/\s+/).filter(Boolean);
    const tests = parts.map(comparator);
    return tests.includes(null) || tests.every((t) => t(have));
  });

const refusing = Object.entries(lock.packages ?? {})
  .filter(([path, p]) => path && p.engines?.node && !accepts(p.engines.node))
  .map(([path, p]) => `${path.replace(/^.*node_modules\//, '')} ${p.version} asks for Node ${p.engines.node}`);
if (refusing.length > 0) {
  console.error(`web: the browser tests cannot run on Node ${process.versions.node} (${process.execPath}): ${refusing.join('; ')}`);
  process.exit(1);
}
