#!/usr/bin/env bash
# The build names its files (no globs), so a file that no list names is silently left out of
# the build. Checks that every C++ source, scenario script, file of the page and resource is
# named where the build looks for it:
# - a .cpp by its path from the folder of a CMakeLists.txt above it (src/board/CMakeLists.txt
#   names "Block.cpp", tests/CMakeLists.txt "board/BlockTest.cpp"), or by a script of its own
#   folder that builds it;
# - a scenario by its name in tests/scenarios/CMakeLists.txt, a file of the page in
#   src/app/web/CMakeLists.txt, a resource in cmake/GameResources.cmake.
# Prints each file that no list names and exits 1; exits 0 when there is none.
# usage: scripts/check-lists.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
unlisted=()

# names WORD FILE...: whether one of FILEs names WORD (whole, not as part of a longer name).
names() {
  local word=$1
  shift
  grep -qE "(^|[^A-Za-z0-9_./-])$(sed 's/[.]/[.]/g' <<<"$word")([^A-Za-z0-9_./-]|$)" "$@" 2>/dev/null
}

while IFS= read -r file; do
  dir=$(dirname "$file")
  listed=false
  # A program built by a script of its own folder (tools/webcheck) is named there.
  scripts=("$dir"/*.sh)
  [ -f "${scripts[0]}" ] && grep -qF "/$(basename "$file")" "${scripts[@]}" && listed=true
  while ! $listed; do
    if [ -f "$dir/CMakeLists.txt" ] && names "${file#"$dir"/}" "$dir/CMakeLists.txt"; then
      listed=true
      break
    fi
    [ "$dir" = . ] && break
    dir=$(dirname "$dir")
  done
  $listed || unlisted+=("$file")
done < <(find src backends tests tools bench -name node_modules -prune -o -name '*.cpp' -print | sed 's|^\./||' | sort)

for script in tests/scenarios/*.script; do
  names "$(basename "$script" .script)" tests/scenarios/CMakeLists.txt || unlisted+=("$script")
done
for page in backends/web/site/*; do
  names "$(basename "$page")" src/app/web/CMakeLists.txt || unlisted+=("$page")
done
while IFS= read -r resource; do
  rel=${resource#resources/}
  case $rel in
    config.json) ;;
    icons/*.svg) names "$(basename "$rel" .svg)" cmake/GameResources.cmake || unlisted+=("$resource") ;;
    *) names "$rel" cmake/GameResources.cmake || unlisted+=("$resource") ;;
  esac
done < <(find resources -type f | sort)

if [ ${#unlisted[@]} -gt 0 ]; then
  echo "files no list of the build names (add each to the list beside it):" >&2
  printf '  %s\n' "${unlisted[@]}" >&2
  exit 1
fi
echo "check-lists: the build names every source, scenario, page file and resource"
