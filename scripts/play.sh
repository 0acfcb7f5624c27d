#!/usr/bin/env bash
# Installs what playing needs (scripts/deps.sh play), builds the game optimised and starts it
# in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target sudoku
exec build/release/src/app/sudoku "$@"
