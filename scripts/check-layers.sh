#!/usr/bin/env bash
# The layers of the code, checked by their includes:
# - the engine core (src/platform) reaches the game only through its own interfaces: it includes
#   nothing of the game's folders;
# - the library-backed implementations (backends/) are picked by the app alone: nothing in src/
#   but src/app includes a backend, and a backend, like the core, includes nothing of the game;
# - the board value (src/game) is the bottom of the game: it includes nothing but itself.
# Prints each offending include and exits 1; exits 0 when there is none.
# usage: scripts/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
sources=(--include='*.h' --include='*.cpp' --include='*.mm' --include='*.in' --include='*.js')

# offending DESCRIPTION PATTERN FOLDER [GREP OPTION...]: prints the includes of PATTERN under FOLDER.
offending() {
  local what=$1 pattern=$2 folder=$3
  shift 3
  local found
  if found=$(grep -rnE "$include($pattern)/" "$root/$folder" "${sources[@]}" "$@"); then
    echo "$what:" >&2
    echo "$found" | sed "s|^$root/||" >&2
    status=1
  fi
}

game='board|session|prefs|menus|themes|layout|analytics|ads|reminders|app'
offending "the engine core includes the game's headers" "$game" src/platform
offending "a backend includes the game's headers" "$game|logic" backends
offending "the game includes a backend (only src/app picks backends)" backends src --exclude-dir=app
# The board value and the game's history sit under everything of the game: the standard library
# alone.
offending "the board value (src/game) includes the rest of the code" "$game|logic|platform|backends" src/game

[ $status -eq 0 ] && echo "check-layers: src/platform and backends/ include nothing of the game; nothing in src/ but src/app includes a backend; src/game includes nothing but itself"
exit $status
