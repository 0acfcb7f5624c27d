#!/usr/bin/env bash
# The software-centre screenshots that the AppStream listing names: a game in progress on the
# first level, in a portrait window and in a wide one, taken by the headless driver.
#
#   bash packaging/screenshots.sh [path/to/sudoku]   (default: the debug preset's binary)
#
# Writes packaging/screenshots/board-portrait.png and board-landscape.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/debug/src/app/sudoku}
[ -x "$bin" ] || { echo "no game binary at $bin: cmake --build --preset debug" >&2; exit 1; }
out=$(realpath packaging/screenshots)
mkdir -p "$out"

# The first level's solution; a fresh data folder starts that level.
solution=568973421472518639913264758639457182145832967287691543894125376351786294726349815
for orientation in portrait landscape; do
  if [ $orientation = portrait ]; then size="720 1280"; else size="1280 720"; fi
  data=$(mktemp -d)
  {
    echo "set store tutorial string finished"
    echo "size $size"
    echo "wait 1"
    echo "tap resumeButton"
    # Some cells filled as a player would, a few notes, then the centre cell selected.
    for i in 1 4 9 13 19 25 36 37 41 54 57 62 70 75; do
      echo "call SudokuManager.OnBlockClick $i"
      echo "call SudokuManager.SetNumber ${solution:i:1}"
    done
    echo "tap pencilrect"
    echo "call SudokuManager.OnBlockClick 55"  # the one cell left with two candidates
    echo "call SudokuManager.SetNumber 2"
    echo "call SudokuManager.SetNumber 9"
    echo "tap pencilrect"
    echo "call SudokuManager.OnBlockClick 40"
    echo "wait 1"
    echo "screenshot $out/board-$orientation.png"
  } > "$data/shot.script"
  "$bin" --headless --data-dir "$data" --script "$data/shot.script" > "$data/out" 2>&1 ||
    { cat "$data/out" >&2; exit 1; }
  rm -rf "$data"
done
ls -l "$out"
