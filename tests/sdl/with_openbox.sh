#!/usr/bin/env bash
# Runs COMMAND... with openbox managing the X server's windows (a window manager that focuses
# a window on click): openbox starts the command itself once it has taken the screen, and
# leaves when it ends. Exits with the command's status.
# usage: with_openbox.sh OPENBOX COMMAND...
set -euo pipefail
openbox=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/run" <<RUN
"\$@" >"$work/out" 2>&1
echo \$? >"$work/status"
"$openbox" --exit
RUN
"$openbox" --sm-disable --startup "bash $work/run $(printf '%q ' "$@")" >"$work/openbox.log" 2>&1 || true
[ -f "$work/out" ] && cat "$work/out"
if [ ! -s "$work/status" ]; then
  echo "openbox did not run the command: $(cat "$work/openbox.log")" >&2
  exit 1
fi
exit "$(cat "$work/status")"
