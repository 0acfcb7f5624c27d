#!/usr/bin/env bash
# A game started with a sudoku: link takes its extras from the link; a later launch with another
# link (of the game's scheme, or a share link) while it runs hands that link to it over the data folder's socket and ends at once,
# without output, instead of starting a second game. The running game then switches to the
# linked level, as a launch with that link would open it, and again for the next link.
# usage: link_handoff.sh SUDOKU RUNS_DIR
set -euo pipefail
sudoku=$1 runs=$2
levels=$(cd "$(dirname "$0")/../../resources/levels" && pwd)
fail() { echo "FAIL: $*" >&2; [ -f "$work/a.err" ] && cat "$work/a.err" >&2; exit 1; }

# A folder of this run's own, so that two test runs on one build never share one; removed when
# the run passes, kept for a look when it fails.
work=$(mktemp -d "$runs/link_handoff-XXXXXX")
mkdir -p "$work/data"
mkfifo "$work/in" "$work/out"
"$sudoku" --headless --data-dir "$work/data" 'sudoku://open?namestring=3&levelstring=12' \
  <"$work/in" >"$work/out" 2>"$work/a.err" &
game=$!
exec 3>"$work/in" 4<"$work/out"

# One command to the running game, and the one line it answers.
ask() {
  echo "$1" >&3
  read -r -t 120 answer <&4 || fail "the game did not answer: $1"
}
# What the board command shows right after a level is loaded: its givens, no cell selected.
givens() {
  local line
  line=$(grep -v '^#' "$levels/$1.txt" | sed -n "$(($2 + 1))p" | cut -c1-81 | tr . 0)
  [ ${#line} = 81 ] || fail "no level $2 in $1.txt"
  echo "$line -1"
}
# A later launch with URI: it hands the link over and ends without output.
later_launch() {
  "$sudoku" --headless --data-dir "$work/data" "$1" \
    </dev/null >"$work/b.out" 2>"$work/b.err" || fail "the later launch failed: $(cat "$work/b.err")"
  [ ! -s "$work/b.out" ] || fail "the later launch printed: $(cat "$work/b.out")"
}
# The running game is on level LEVEL of MODE (its name), loaded from the link, marker dropped.
expect_level() {
  local mode=$1 level=$2
  ask "call GameManager.GameMode"
  [ "$answer" = "$mode" ] || fail "mode $answer, wanted $mode"
  ask "get store LastLoaded_$mode"
  [ "$answer" = "$level" ] || fail "LastLoaded_$mode is $answer, wanted $level"
  ask "get store LastLoaded_l_$mode"
  [ "$answer" = -1 ] || fail "LastLoaded_l_$mode is $answer, wanted -1"
  ask "board"
  [ "$answer" = "$(givens "$mode" "$level")" ] ||
    fail "the board of $mode level $level: $answer"
}

# Any answer shows that the game holds the folder: it claims it before it reads a command.
ask "get store no-such-key"
[ "$answer" = absent ] || fail "unexpected answer: $answer"
# A player past the tutorial who has played Easy before: a link to Easy opens its level at once.
echo "set store tutorial string finished" >&3
echo "set store LastLoaded_Easy int 2" >&3

later_launch 'sudoku://open?namestring=1&levelstring=%34'
# The running game takes the link on its next frames.
echo "frames 30" >&3
expect_level Easy 4

later_launch 'https://sudokugame.github.io/sudoku/ofl.php?mode=3&level=7'
echo "frames 30" >&3
expect_level Hard 7

# A script without a link on the folder the game holds may not play there: it would write its
# own board, mode and clock over the running game's.
if "$sudoku" --headless --data-dir "$work/data" </dev/null >"$work/c.out" 2>"$work/c.err"; then
  fail "a second game played on the folder the first holds"
fi
grep -q "a game is running on" "$work/c.err" || fail "no word of the running game: $(cat "$work/c.err")"
expect_level Hard 7

printf 'log\nquit\n' >&3
exec 3>&-
log=$(cat <&4)
wait $game || fail "the game ended with $?"

expect() { grep -qxF -- "$1" <<<"$log" || fail "the game's log lacks: $1"$'\n'"log: $log"; }
expect 'Launch link: sudoku://open?namestring=3&levelstring=12'
expect 'Link from a later launch: levelstring "4" namestring "1"'
expect 'Link from a later launch: levelstring "7" namestring "3"'
[ "$(grep -c "Launch handed to the game already running" "$work/data/sudoku.log")" = 2 ] ||
  fail "the later launches did not each log their hand-off"
echo "link_handoff: 1 passed, 0 failed"
rm -rf "$work"
