#!/usr/bin/env bash
# A game started with a sudoku: link takes its extras from the link; a later launch with another
# link while it runs hands that link to it over the data folder's socket and ends at once,
# without output, instead of starting a second game.
# usage: link_handoff.sh SUDOKU WORK_DIR
set -euo pipefail
sudoku=$1 work=$2
fail() { echo "FAIL: $*" >&2; [ -f "$work/a.err" ] && cat "$work/a.err" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/data"
mkfifo "$work/in" "$work/out"
"$sudoku" --headless --data-dir "$work/data" 'sudoku://open?namestring=3&levelstring=12' \
  <"$work/in" >"$work/out" 2>"$work/a.err" &
game=$!
exec 3>"$work/in" 4<"$work/out"

# Any answer shows that the game holds the folder: it claims it before it reads a command.
echo "get store no-such-key" >&3
read -r -t 120 answer <&4 || fail "the game did not answer"
[ "$answer" = absent ] || fail "unexpected answer: $answer"

"$sudoku" --headless --data-dir "$work/data" 'sudoku://open?namestring=1&levelstring=%34' \
  </dev/null >"$work/b.out" 2>"$work/b.err" || fail "the later launch failed: $(cat "$work/b.err")"
[ ! -s "$work/b.out" ] || fail "the later launch printed: $(cat "$work/b.out")"

# The running game takes the link on its next frames.
printf 'frames 30\nlog\nquit\n' >&3
exec 3>&-
log=$(cat <&4)
wait $game || fail "the game ended with $?"

expect() { grep -qxF -- "$1" <<<"$log" || fail "the game's log lacks: $1"$'\n'"log: $log"; }
expect 'Launch link: sudoku://open?namestring=3&levelstring=12'
expect 'Link from a later launch: levelstring "4" namestring "1"'
grep -q "Launch handed to the game already running" "$work/data/sudoku.log" ||
  fail "the later launch did not log its hand-off"
echo "link_handoff: 1 passed, 0 failed"
