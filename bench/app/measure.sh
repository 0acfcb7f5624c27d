#!/usr/bin/env bash
# Measures the windowed game under Xvfb beside its peers, in one run: GNOME Sudoku and Tatham's
# Solo as Debian installs them, and a bare SDL window as the floor (floor.c). For each: time
# from exec to the first picture on the screen and to the complete screen, peak resident
# memory, CPU time per 30 s idle, and a digit key's time to the next picture; then our figures
# over each peer's.
#
#   bash bench/app/measure.sh [path/to/sudoku]    (default: the release preset's binary)
#   RUNS=N      start-ups of each program, interleaved (default 9; the first round is left out)
#   IDLE_RUNS=N idle spells of each (default 7), IDLE_SECONDS=S their length (default 30)
#   KEYS=N      digit keys typed into each (default 100)
#
# What the screen shows comes from the X server itself (xframes.c, on the DAMAGE extension):
# the first picture is the first change of the screen after exec, the complete screen the last
# change before 500 ms without any (a program that has drawn its screen draws nothing more).
# Our game starts on a fresh data folder each time (its first start: the first level behind
# the tutorial); GNOME Sudoku on its first screen, the choice of difficulty; Solo opens a new
# puzzle. Idle: our game twice, with a game running (the clock counts) and paused, after a
# settling spell of 10 s; GNOME Sudoku in an Easy game (Return on its first screen; its clock
# runs), Solo and the floor as they start.
# CPU is the scheduler's on-CPU time of every thread of the process (/proc/PID/task/*/schedstat,
# read twice a second so that threads ending within the spell count too).
#
# Installs what is missing (gnome-sudoku, sgt-puzzles, xvfb, xdotool, the X and SDL headers) with
# apt-get; starts its own X server.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/release/src/app/sudoku}
[ -x "$bin" ] || { echo "no binary at $bin: cmake --preset release && cmake --build --preset release --target sudoku" >&2; exit 1; }
bin=$(realpath "$bin")

if [ -z "${SUDOKU_MEASURE_UNDER_X:-}" ]; then
  need=()
  for p in gnome-sudoku sgt-puzzles xvfb xauth xdotool gcc libx11-dev libxdamage-dev libxtst-dev libsdl2-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  # Without GLX: GTK would load Mesa's software GL (llvmpipe, some 50 MB), which a machine
  # with a GPU would not; our game and the floor use SDL's software renderer without GL.
  exec env SUDOKU_MEASURE_UNDER_X=1 xvfb-run -a -s "-screen 0 1024x768x24 -extension GLX" bash "$0" "$bin"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
here=bench/app
cc -O2 -o "$work/xframes" "$here/xframes.c" -lX11 -lXdamage -lXfixes -lXtst
# shellcheck disable=SC2046
cc -O2 -o "$work/floor" "$here/floor.c" $(sdl2-config --cflags --libs)
runs=${RUNS:-9} idle_runs=${IDLE_RUNS:-7} idle_seconds=${IDLE_SECONDS:-30} keys=${KEYS:-100}
gnome=/usr/games/gnome-sudoku solo=/usr/games/sgt-solo
names=(game gnome solo floor)
declare -A label=([game]="this game" [gnome]="GNOME Sudoku" [solo]="Solo" [floor]="floor")

# Each peer keeps its settings in a home of its own.
mkdir -p "$work/home-gnome/.local/share" "$work/home-solo" "$work/home-floor"

# A data folder with a game of ours in play (the tutorial done, resumed), and one paused.
prepare() {  # DIR pause|run
  mkdir -p "$1"
  { echo "set store tutorial string finished"; echo "wait 1"; echo "key p"; echo "wait 1"
    [ "$2" = pause ] && echo "key p"; echo "wait 1"; echo "quit"; } > "$work/prepare.script"
  "$bin" --headless --data-dir "$1" --script "$work/prepare.script" >/dev/null 2>&1
}

# Starts program NAME in the background (pid in $started); DIR is our game's data folder.
started=0
launch() {  # NAME [DIR] [extra args of our game...]
  local name=$1 dir=${2:-}
  shift 2 || shift $#
  case $name in
    game) "$bin" --data-dir "$dir" "$@" >/dev/null 2>&1 & started=$! ;;
    gnome) HOME=$work/home-gnome "$gnome" >/dev/null 2>&1 & started=$! ;;
    solo) HOME=$work/home-solo "$solo" >/dev/null 2>&1 & started=$! ;;
    floor) "$work/floor" keys >/dev/null 2>&1 & started=$! ;;
  esac
  pids+=("$started")
}
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{if (NR) print a[int((NR+1)/2)]; else print "-"}'; }
p95() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{if (NR) print a[int(NR*0.95+0.999)]; else print "-"}'; }

# 1. Start-up, RSS: rounds of the four in turn; the first round (cold caches) is left out.
declare -A first complete rss
for i in $(seq $((runs + 1))); do
  for name in "${names[@]}"; do
    "$work/xframes" 500 4000 > "$work/frames" &
    watcher=$!
    until [ -s "$work/frames" ]; do sleep 0.01; done
    t0=$EPOCHREALTIME
    case $name in
      game) rm -rf "$work/fresh"; launch game "$work/fresh" ;;
      *) launch "$name" ;;
    esac
    wait "$watcher" || true
    hwm=$(awk '/^VmHWM/{print $2}' /proc/"$started"/status 2>/dev/null || echo 0)
    stop "$started"
    [ "$i" -eq 1 ] && continue
    read -r f c < <(awk -v t0="$t0" 'NR>1{if (!f) f=$1; l=$1} END{if (f) printf "%.1f %.1f\n", (f-t0)*1000, (l-t0)*1000; else print "- -"}' "$work/frames")
    first[$name]+="$f " complete[$name]+="$c " rss[$name]+="$hwm "
  done
done

# 2. Idle: all at once, IDLE_RUNS times: our game running and paused, and the three others.
declare -A idle
# On-CPU nanoseconds of every thread of PID over SECONDS, read twice a second, so that a thread
# that ends within the spell (GNOME Sudoku's workers) still counts with what it had used.
cpu_spell() {
  local pid=$1 n=$(( $2 * 2 )) t v sum=0
  local -A start=() seen=()
  for t in /proc/"$pid"/task/*; do read -r v _ < "$t/schedstat" && start[$t]=$v seen[$t]=$v; done
  for _ in $(seq "$n"); do
    sleep 0.5
    for t in /proc/"$pid"/task/*; do read -r v _ < "$t/schedstat" 2>/dev/null && seen[$t]=$v; done
  done
  for t in "${!seen[@]}"; do sum=$(( sum + seen[$t] - ${start[$t]:-0} )); done
  echo "$sum"
}
for i in $(seq "$idle_runs"); do
  prepare "$work/run$i" run
  prepare "$work/pause$i" pause
  declare -A pid=()
  # GNOME Sudoku first, alone, so that Return reaches it (no window manager: the keyboard
  # goes to the window under the pointer).
  launch gnome; pid[gnome]=$started
  sleep 3
  xdotool key Return
  launch game "$work/run$i"; pid[running]=$started
  launch game "$work/pause$i"; pid[paused]=$started
  for name in solo floor; do launch "$name"; pid[$name]=$started; done
  sleep 10
  spells=()
  for k in "${!pid[@]}"; do
    cpu_spell "${pid[$k]}" "$idle_seconds" > "$work/cpu-$k" &
    spells+=($!)
  done
  wait "${spells[@]}"
  for k in "${!pid[@]}"; do
    idle[$k]+="$(awk -v s="$idle_seconds" '{printf "%.3f", $1/1e6*30/s}' "$work/cpu-$k") "
    stop "${pid[$k]}"
  done
done

# 3. Digit key -> next picture, each program alone on the screen: the first cell that takes
# a digit (Right between tries), then 2 and 1 in turn. Our game plays a prepared game: the
# first arrow selects the centre cell.
declare -A keyms
prepare "$work/keys" run
for name in "${names[@]}"; do
  case $name in
    game) launch game "$work/keys" ;;
    *) launch "$name" ;;
  esac
  sleep 3
  case $name in
    game) first_keys=(Right) ;;   # selects the centre cell
    gnome) first_keys=(Return) ;; # an Easy game
    solo) first_keys=(Right) ;;   # shows Solo's keyboard cursor
    *) first_keys=() ;;
  esac
  keyms[$name]=$("$work/xframes" keys "$keys" 1 2 Right "${first_keys[@]}" | grep -v none | tr '\n' ' ' || true)
  stop "$started"
done

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "Medians; load average $load on $(nproc) processors; $runs start-ups, $idle_runs idle spells of ${idle_seconds} s, $keys keys each"
row() {  # TITLE VALUES-OF-game VALUES-OF-gnome VALUES-OF-solo VALUES-OF-floor
  printf '| %s |' "$1"; shift
  for v in "$@"; do printf ' %s |' "$v"; done
  printf '\n'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f", a / b}'; }
declare -A m
for n in "${names[@]}"; do
  # shellcheck disable=SC2086
  m[first_$n]=$(median ${first[$n]}); m[complete_$n]=$(median ${complete[$n]})
  # shellcheck disable=SC2086
  m[rss_$n]=$(awk -v k="$(median ${rss[$n]})" 'BEGIN{printf "%.1f", k/1024}')
  # shellcheck disable=SC2086
  m[key50_$n]=$(median ${keyms[$n]}); m[key95_$n]=$(p95 ${keyms[$n]})
done
for k in running paused gnome solo floor; do
  # shellcheck disable=SC2086
  m[idle_$k]=$(median ${idle[$k]})
done
echo
echo "| | this game | GNOME Sudoku | Solo | floor | game / GNOME | game / Solo |"
echo "|---|---|---|---|---|---|---|"
row "start → first frame, ms" "${m[first_game]}" "${m[first_gnome]}" "${m[first_solo]}" "${m[first_floor]}" \
  "$(ratio "${m[first_game]}" "${m[first_gnome]}")" "$(ratio "${m[first_game]}" "${m[first_solo]}")"
row "start → the complete screen, ms" "${m[complete_game]}" "${m[complete_gnome]}" "${m[complete_solo]}" "–" \
  "$(ratio "${m[complete_game]}" "${m[complete_gnome]}")" "$(ratio "${m[complete_game]}" "${m[complete_solo]}")"
row "peak RSS, MiB" "${m[rss_game]}" "${m[rss_gnome]}" "${m[rss_solo]}" "${m[rss_floor]}" \
  "$(ratio "${m[rss_game]}" "${m[rss_gnome]}")" "$(ratio "${m[rss_game]}" "${m[rss_solo]}")"
row "CPU per 30 s idle, clock running / paused, ms" "${m[idle_running]} / ${m[idle_paused]}" "${m[idle_gnome]}" "${m[idle_solo]}" "${m[idle_floor]}" \
  "$(ratio "${m[idle_running]}" "${m[idle_gnome]}")" "$(ratio "${m[idle_running]}" "${m[idle_solo]}")"
row "digit key → frame p50 / p95, ms" "${m[key50_game]} / ${m[key95_game]}" "${m[key50_gnome]} / ${m[key95_gnome]}" \
  "${m[key50_solo]} / ${m[key95_solo]}" "${m[key50_floor]} / ${m[key95_floor]}" \
  "$(ratio "${m[key50_game]}" "${m[key50_gnome]}")" "$(ratio "${m[key50_game]}" "${m[key50_solo]}")"
echo
echo "each run: first frame ms: game ${first[game]}| complete: game ${complete[game]}| idle ms running ${idle[running]}| paused ${idle[paused]}"
