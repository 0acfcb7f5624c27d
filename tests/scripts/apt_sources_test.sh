#!/usr/bin/env bash
# The private deb-src list of scripts/web-deps.sh for the three layouts of apt sources a Debian
# machine has (sources.list only, debian.sources only, both naming the same mirrors): each mirror
# and suite once, as expected, and a list apt reads without an error or a warning.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../scripts/web-deps.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for layout in list deb822 both; do
  out=$tmp/$layout/sources.list.d
  mkdir -p "$out" "$tmp/$layout/lists/partial"
  bash "$script" --deb-src "$here/apt-layouts/$layout" > "$out/machine.sources"
  if ! diff -u "$here/apt-layouts/$layout.expected" "$out/machine.sources"; then
    echo "FAIL $layout: not the expected list"
    failed=1
    continue
  fi
  if command -v apt-get > /dev/null; then
    errors=$(apt-get -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$out" \
      -o "Dir::State::Lists=$tmp/$layout/lists" indextargets 2>&1 > /dev/null)
    if [ -n "$errors" ]; then
      echo "FAIL $layout: apt says: $errors"
      failed=1
      continue
    fi
  fi
  echo "ok $layout"
done
exit $failed
