#!/usr/bin/env bash
# A game killed right after three moves: the next start still has them to undo, and three undos
# bring back the level as it was loaded. Each move is saved with its history as it is made, so
# no quit is needed for undo to outlive the game.
# usage: kill_after_moves.sh SUDOKU RUNS_DIR
set -euo pipefail
sudoku=$1 runs=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# A folder of this run's own, so that two test runs on one build never share one; removed when
# the run passes, kept for a look when it fails.
work=$(mktemp -d "$runs/kill_after_moves-XXXXXX")
mkdir -p "$work/data"
mkfifo "$work/in" "$work/out"
"$sudoku" --headless --data-dir "$work/data" <"$work/in" >"$work/out" 2>"$work/killed.err" &
game=$!
trap 'kill -9 "$game" 2>/dev/null || true' EXIT
exec 3>"$work/in" 4<"$work/out"
printf '%s\n' 'set store tutorial string finished' 'wait 1' 'tap resumeButton' 'board' >&3
read -r -t 60 loaded _ <&4 || fail "the game did not answer: $(cat "$work/killed.err")"
printf '%s\n' 'tap 01' 'tap lowbtn6' 'call SudokuManager.OnBlockClick 3' \
  'call SudokuManager.SetNumber 4' 'tap pencilrect' 'tap 14' 'tap lowbtn2' \
  'call SudokuManager.stateList' >&3
read -r -t 60 moves <&4 || fail "the moves were not answered"
[ "$moves" = 3 ] || fail "three moves made, $moves in the history"
kill -9 "$game"
wait "$game" 2>/dev/null || true
exec 3>&- 4<&-

printf '%s\n' 'frames 30' 'call SudokuManager.stateList' 'call SudokuManager.OnUndoAction' \
  'call SudokuManager.OnUndoAction' 'call SudokuManager.OnUndoAction' 'board' \
  'call Block.hintNum 14' >"$work/after.script"
"$sudoku" --headless --data-dir "$work/data" --script "$work/after.script" >"$work/after.txt" \
  2>"$work/after.err" || fail "the start after the kill failed: $(cat "$work/after.err")"
mapfile -t after <"$work/after.txt"
[ "${after[0]}" = 3 ] || fail "after the kill $(head -1 "$work/after.txt") moves to undo, not 3"
[ "${after[1]% *}" = "$loaded" ] || fail "three undos gave ${after[1]% *}, not the level $loaded"
[ "${after[2]}" = 000000000 ] || fail "the note of the third move is still there: ${after[2]}"
echo "after the kill three undos bring back the level as loaded: $loaded"
rm -rf "$work"
