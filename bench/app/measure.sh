#!/usr/bin/env bash
# Measures the windowed game under Xvfb: time from process start to the first frame on the
# screen, peak resident memory, and CPU time over 10 s with the window idle.
#
#   bash bench/app/measure.sh [path/to/sudoku]    (default: the release preset's binary)
#   RUNS=N (start-ups, default 11), IDLE_RUNS=N (idle spells, default 3)
#
# Needs xvfb, xauth and GNU time (apt-get install xvfb xauth time). Starts its own X server.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/release/src/app/sudoku}
[ -x "$bin" ] || { echo "no binary at $bin: cmake --preset release && cmake --build --preset release --target sudoku" >&2; exit 1; }
bin=$(realpath "$bin")

if [ -z "${SUDOKU_MEASURE_UNDER_X:-}" ]; then
  exec env SUDOKU_MEASURE_UNDER_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$bin"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
runs=${RUNS:-11}

# 1. Start-up: the game logs the wall-clock time of its first present; the start time is
# taken just before exec, in this same process, so it includes loading the libraries.
# The first run (cold caches, a fresh X server) is left out of the median.
startup=() main=() window=() frame=()
for i in $(seq $((runs + 1))); do
  read -r total after win first < <( (t0=$EPOCHREALTIME; echo "start $t0" >&2; exec "$bin" --data-dir "$data" --report-startup --quit-after 0.2) 2>&1 \
    | awk '/^start /{s=$2}
           /^startup: first frame presented at/{p=$6; a=$9; gsub(/[(),]/," "); split($0,f," "); w=f[14]; g=f[21]}
           END{printf "%.1f %s %s %s\n", (p-s)*1000, a, w, g}')
  [ "$i" -eq 1 ] && continue
  startup+=("$total") main+=("$after") window+=("$win") frame+=("$first")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
echo "first frame on screen: median $(median "${startup[@]}") ms from exec over $runs runs (min $(printf '%s\n' "${startup[@]}" | sort -n | head -1))"
echo "  of which after main(): $(median "${main[@]}") ms; SDL and the window $(median "${window[@]}") ms; the first frame $(median "${frame[@]}") ms"

# 2. Peak resident memory of a run of 3 s.
rss=$(/usr/bin/time -v "$bin" --data-dir "$data" --quit-after 3 2>&1 >/dev/null | awk -F: '/Maximum resident/{gsub(/ /,"",$2); print $2}')
echo "peak resident memory: $((rss / 1024)) MB ($rss kB)"

# 3. CPU over 10 s of idle: the scheduler's on-CPU time of every thread (nanoseconds, from
# /proc/PID/task/*/schedstat), read 2 s after start and again 10 s later. The first 10 s hold
# the start-up's banner sequence (the banner shown at once, hidden at 4 s, shown again 6 s
# after the first resume); the next 10 s are the game left alone. One run varies by a few milliseconds with the machine's load: the median of
# IDLE_RUNS runs (default 3).
idle=() later=()
for i in $(seq "${IDLE_RUNS:-3}"); do
  "$bin" --data-dir "$data" 2>/dev/null &
  pid=$!
  cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{s+=$1} END{print s}'; }
  sleep 2
  a=$(cpu_ns)
  sleep 10
  b=$(cpu_ns)
  sleep 10
  c=$(cpu_ns)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  idle+=($(( (b - a) / 1000 ))) later+=($(( (c - b) / 1000 )))
done
echo "CPU over 10 s idle: $(median "${idle[@]}") us (median of ${#idle[@]}: ${idle[*]})"
echo "  the 10 s after that, past the start-up's banner sequence: $(median "${later[@]}") us (${later[*]})"
