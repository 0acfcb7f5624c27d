#!/usr/bin/env bash
# Runs COMMAND... on an X server of its own: an Xvfb that takes a free display number itself
# (-displayfd), so that runs beside each other (ctest -j, other checkouts) never share one, and
# that is stopped when the command ends. -noreset: by default the server starts over each time
# its last client leaves, and a client that connects during that (the next window a test
# opens, on a busy machine) is turned away.
# usage: with_xvfb.sh XVFB COMMAND...
set -euo pipefail
xvfb=$1
shift
work=$(mktemp -d)
mkfifo "$work/display"
"$xvfb" -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
# The server writes its display number once it accepts clients.
if ! read -r -t 60 number <"$work/display"; then
  echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
DISPLAY=:$number "$@"
