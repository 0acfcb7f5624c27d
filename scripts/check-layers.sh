#!/usr/bin/env bash
# The layers of the code, checked by their includes:
# - the engine core (src/platform) reaches the game only through its own interfaces: it includes
#   nothing of the game's folders;
# - the library-backed implementations (backends/) are picked by the app alone: nothing in src/
#   but src/app includes a backend, and a backend, like the core, includes nothing of the game;
# - the board value (src/game) is the bottom of the game: it includes nothing but itself.
# - no folder of src/ reaches back to a folder that reaches it (below).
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

# No folder of src/ reaches back, through the includes of its files, to a folder that reaches
# it. Folders that still do are built as one layer (src/CMakeLists.txt: sudoku_layer(TARGET
# FOLDERS ...)), which they are named under; a circle between layers is an error.
folders=()
for dir in "$root"/src/*/; do folders+=("$(basename "$dir")"); done
edges=$(for from in "${folders[@]}"; do
  grep -rhoE "$include[A-Za-z_]+/" "$root/src/$from" "${sources[@]}" | sed -E 's/.*["<]//; s/\/$//' |
    sort -u | sed "s/^/$from /"
done)
circles=$(awk -v folders="${folders[*]}" '
  FNR == NR { text = text " " $0; next }  # src/CMakeLists.txt: the layers and their folders
  { reach[$1, $2] = 1 }                  # the includes, one "FROM TO" a line
  END {
    n = split(folders, f, " ")
    while (match(text, /sudoku_layer\([^)]*\)/)) {
      m = split(substr(text, RSTART + 13, RLENGTH - 14), w, /[ \t]+/)
      name = ""; on = 0
      for (i = 1; i <= m; i++) {
        if (w[i] == "") continue
        if (name == "") { name = w[i]; continue }
        if (w[i] == "FOLDERS") { on = 1; continue }
        if (w[i] ~ /^[A-Z]+$/) { on = 0; continue }
        if (on) layer[w[i]] = name
      }
      text = substr(text, RSTART + RLENGTH)
    }
    for (k = 1; k <= n; k++) for (i = 1; i <= n; i++) for (j = 1; j <= n; j++)
      if (reach[f[i], f[k]] && reach[f[k], f[j]]) reach[f[i], f[j]] = 1
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) {
      a = f[i]; b = f[j]
      if (!reach[a, b] || !reach[b, a]) continue
      if (a in layer && layer[a] == layer[b]) tangled[layer[a]] = tangled[layer[a]] " " a " " b
      else print "error " a " <-> " b
    }
    for (l in tangled) {
      split(tangled[l], t, " "); list = ""; delete seen
      for (i in t) if (!(t[i] in seen)) { seen[t[i]] = 1; list = list " " t[i] }
      print "tangled " l ":" list
    }
  }' "$root/src/CMakeLists.txt" - <<<"$edges")
if grep -q '^error' <<<"$circles"; then
  echo "folders of src/ that reach each other across layers:" >&2
  grep '^error' <<<"$circles" | sed 's/^error /  /' >&2
  status=1
fi
grep '^tangled' <<<"$circles" | sed 's/^tangled /check-layers: folders still reaching each other inside /' || true

[ $status -eq 0 ] && echo "check-layers: src/platform and backends/ include nothing of the game; nothing in src/ but src/app includes a backend; src/game includes nothing but itself; no circle between layers"
exit $status
