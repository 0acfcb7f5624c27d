#!/usr/bin/env bash
# The web game: builds it into build/web/site/ (installing what is missing, and the C libraries
# it needs once per machine, see scripts/web-deps.sh), and optionally serves it or tests it.
#
#   bash scripts/web.sh                 build build/web/site/
#   bash scripts/web.sh serve [--port N] [--host H]   build, then serve it (default 127.0.0.1:8080)
#   bash scripts/web.sh test            build, then run the browser tests (Chromium, playwright-core)
#   bash scripts/web.sh bench           build, then measure the first visit, the first frame,
#                                       taps and memory
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}
[ $# -gt 0 ] && shift

log() { echo "web: $*" >&2; }

# --- what the build and the tests need -------------------------------------------------------
packages=(cmake ninja-build emscripten nlohmann-json3-dev fonts-roboto librsvg2-bin chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian (a newer Node brings its own npm, and
# Debian's npm would not install beside it): any that the test tools accept will do (Debian 12's
# Node 18 does; tests/web/node-check.mjs says so before the tests).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  log "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The Node the test tools ask for (their `engines`), in one line before a build of minutes.
case "$action" in test | bench) node tests/web/node-check.mjs || exit 1 ;; esac

deps=$(bash scripts/web-deps.sh | tail -1)
build=$root/build/web
emcmake cmake -S . -B "$build/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSUDOKU_WEB=ON -DSUDOKU_WERROR=ON -DSUDOKU_WEB_DEPS="$deps" -DSUDOKU_WEB_SITE="$build/site" >/dev/null
cmake --build "$build/cmake" -j "$(nproc)"
log "site ready in $build/site ($(cat "$build/site/version.txt"))"

node_tools() {
  # playwright-core from npm drives Debian's chromium; no browser is downloaded. npm's own
  # warnings show.
  local dir=$root/tests/web
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.sudoku-installed"; then
    log "installing the test tools from npm"
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
    cp "$dir/package-lock.json" "$dir/node_modules/.sudoku-installed"
  fi
}

case "$action" in
  build) ;;
  serve) exec node backends/web/serve.mjs --root "$build/site" "$@" ;;
  test)
    node_tools
    # One file at a time, each starting its own server and browser, and none past 10 minutes.
    # Node 18's runner has neither option and runs the files side by side, where the browsers
    # of all of them slow each other past the tests' real-time checks: there, one run a file.
    if [ "$(node -p 'process.versions.node.split(".")[0]')" -ge 20 ]; then
      SUDOKU_SITE="$build/site" node --test --test-concurrency=1 --test-timeout=600000 tests/web/ "$@"
    else
      status=0
      for f in tests/web/*.test.mjs; do
        SUDOKU_SITE="$build/site" node --test "$f" "$@" || status=1
      done
      exit $status
    fi
    ;;
  bench)
    node_tools
    SUDOKU_SITE="$build/site" node tests/web/bench.mjs "$@"
    ;;
  *) echo "usage: bash scripts/web.sh [build|serve [--port N]|test|bench]" >&2; exit 2 ;;
esac
