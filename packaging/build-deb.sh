#!/usr/bin/env bash
# Builds the Debian package from a release build and checks it with lintian (when installed):
# no error and no warning beyond those packaging/lintian-overrides keeps, with their reasons.
#   bash packaging/build-deb.sh      -> build/release/sudoku-game_VERSION-1_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/sudoku-game_*.deb
(cd build/release && cpack -G DEB)
deb=$(ls build/release/sudoku-game_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb"
  echo "build-deb: lintian found no error and no warning in $deb"
else
  echo "build-deb: lintian is not installed (apt-get install lintian); $deb not checked" >&2
fi
