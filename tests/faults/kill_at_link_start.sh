#!/usr/bin/env bash
# A start with a link, killed with -9 at a random moment of its first frames: the next start,
# without a link, brings back either the game that was playing (mode, board, level, clock) or
# the link's level, loaded whole (its mode, its givens, the clock at 0, no link pending), never
# a mix, an empty board or level 0 of the link's mode. A link past its mode's last level is
# refused before anything changes, so only the old game may come back.
# usage: kill_at_link_start.sh SUDOKU WORK_DIR KILLS MODE_NAME MODE LEVEL
set -euo pipefail
sudoku=$1 work=$2 kills=$3 name=$4 mode=$5 level=$6
levels=$(cd "$(dirname "$0")/../../resources/levels" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/prepared"
state_script="get store GameMode
board
get store LastLoaded_Easy
get store LastLoaded_$name
get store LastLoaded_l_$name
get store GameTime"
# An Easy game under way with a move, paused with 5 s on the clock; the link's mode was played
# before, at level 2.
printf '%s\n' 'set store tutorial string finished' "set store LastLoaded_$name int 2" 'wait 1' \
  'call SudokuManager.StartEasy' 'wait 1' 'tap resumeButton' 'call SudokuManager.OnBlockClick 0' \
  'call SudokuManager.SetNumber 1' 'wait 5' 'call MainMenu.PauseClick' "$state_script" \
  >"$work/prepare.script"
"$sudoku" --headless --data-dir "$work/prepared" --set probe_address= --script "$work/prepare.script" \
  >"$work/before.txt" 2>"$work/prepare.err" || fail "preparing failed: $(cat "$work/prepare.err")"
printf 'frames 30\n%s\n' "$state_script" >"$work/after.script"
strip() { sed -E '2s/ -?[0-9]+$//' "$1"; }
strip "$work/before.txt" >"$work/old.txt"
# The link's level as the next start shows it: its mode, its givens, nothing pending, clock 0.
pack=$name
[ "$name" = Training ] && pack=Tutorial
givens=$(grep -v '^#' "$levels/$pack.txt" | sed -n "$((level + 1))p" | cut -c1-81 | tr . 0)
old_easy=$(sed -n 3p "$work/old.txt")
printf '%s\n' "$mode" "$givens" "$old_easy" "$level" -1 0 >"$work/linked.txt"

old=0 linked=0
for ((i = 1; i <= kills; i++)); do
  rm -rf "$work/data" "$work/in"
  cp -r "$work/prepared" "$work/data"
  mkfifo "$work/in"
  "$sudoku" --headless --data-dir "$work/data" --set probe_address= --namestring "$mode" \
    --levelstring "$level" <"$work/in" >/dev/null 2>&1 &
  game=$!
  # Frames as fast as the game takes them, until the kill.
  (for ((f = 0; f < 600; f++)); do echo "frames 1"; done >"$work/in") 2>/dev/null &
  feeder=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -9 "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  kill "$feeder" 2>/dev/null || true
  wait "$feeder" 2>/dev/null || true
  "$sudoku" --headless --data-dir "$work/data" --set probe_address= --script "$work/after.script" \
    >"$work/after.txt" 2>"$work/after.err" || fail "kill $i: the start after it failed: $(cat "$work/after.err")"
  strip "$work/after.txt" >"$work/now.txt"
  if cmp -s "$work/now.txt" "$work/old.txt"; then
    old=$((old + 1))
  elif [ "$level" -ge 0 ] && cmp -s "$work/now.txt" "$work/linked.txt"; then
    linked=$((linked + 1))
  else
    diff "$work/old.txt" "$work/now.txt" >&2 || true
    fail "kill $i: the game after it is neither the old one nor the link's level (above: old, now)"
  fi
done
echo "link $name level $level: $kills kills, $old old game, $linked link's level, 0 inconsistent"
