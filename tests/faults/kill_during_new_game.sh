#!/usr/bin/env bash
# A new game killed while its connectivity probe waits for a page that is slow to come: the
# next start brings back the game that was playing, under its own mode, level and clock, not
# the old board under the new mode's name. Hard was played before, so a mode written ahead of
# its board would resume the old board as a Hard game.
# usage: kill_during_new_game.sh SUDOKU SILENT_SERVER RUNS_DIR
set -euo pipefail
sudoku=$1 server=$2 runs=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# A folder of this run's own, so that two test runs on one build never share one; removed when
# the run passes, kept for a look when it fails.
work=$(mktemp -d "$runs/kill_during_new_game-XXXXXX")
mkdir -p "$work/data"
# The state after each run: mode, the board's digits, the mode's level, the clock.
state_script='get store GameMode
board
get store LastLoaded_Easy
get store GameTime'

# An Easy game under way after a Hard one, paused with 5 s on the clock, with a probe that
# fails at once.
printf '%s\n' 'set store tutorial string finished' 'wait 1' 'call SudokuManager.StartHard' 'wait 1' \
  'call SudokuManager.StartEasy' 'wait 1' 'tap resumeButton' 'wait 5' \
  'call MainMenu.PauseClick' >"$work/prepare.script"
echo "$state_script" >>"$work/prepare.script"
"$sudoku" --headless --data-dir "$work/data" --set probe_address= --script "$work/prepare.script" \
  >"$work/before.txt" 2>"$work/prepare.err" || fail "preparing failed: $(cat "$work/prepare.err")"
[ "$(head -1 "$work/before.txt")" = 1 ] || fail "not an Easy game: $(cat "$work/before.txt")"

# The next run starts a Hard game; the probe's page never comes, and the game is killed while
# it waits.
mkfifo "$work/in" "$work/server"
"$server" >"$work/server" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
exec 5<"$work/server"
read -r -t 30 port <&5 || fail "the silent server did not start"
"$sudoku" --headless --data-dir "$work/data" --set "probe_address=http://127.0.0.1:$port/online" \
  <"$work/in" >"$work/killed.out" 2>"$work/killed.err" &
game=$!
exec 3>"$work/in"
printf 'frames 30\ncall SudokuManager.StartHard\n' >&3
read -r -t 60 accepted <&5 || fail "the probe never reached the server"
[ "$accepted" = accepted ] || fail "unexpected server line: $accepted"
kill -9 "$game"
wait "$game" 2>/dev/null || true
exec 3>&-

echo "frames 30" >"$work/after.script"
echo "$state_script" >>"$work/after.script"
"$sudoku" --headless --data-dir "$work/data" --set probe_address= --script "$work/after.script" \
  >"$work/after.txt" 2>"$work/after.err" || fail "the start after the kill failed: $(cat "$work/after.err")"
# The selection is not part of the game that is kept.
strip() { sed -E '2s/ -?[0-9]+$//' "$1"; }
diff <(strip "$work/before.txt") <(strip "$work/after.txt") >&2 ||
  fail "the game after the kill differs from the one before (above: before, after)"
echo "the game after the kill is the one before: $(tr '\n' ' ' <"$work/after.txt")"
rm -rf "$work"
