#!/usr/bin/env bash
# Remakes the shipped levels in resources/levels/ from the level tools of the release build.
# The graded modes are repeatable (fixed seeds); the training levels come from level_generator,
# which draws its blanks from the system's random source, so each run makes other ones.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target levels level_generator
bin=build/release/tools/levels
out=resources/levels
mkdir -p "$out"

# Training: ten solved grids, each turned into a level file by level_generator, then packed.
# A level whose 15 blanks leave two solutions (an unavoidable set emptied) is made again.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
"$bin/levels" grid --count 10 --seed 2024 | while read -r grid; do
  until "$bin/level_generator" "$grid" "$i" "$work" >/dev/null &&
        "$bin/levels" solve "$work/Level_$i.json" | grep -q '^unique'; do :; done
  i=$((i + 1))
done
"$bin/levels" pack --out "$out/Tutorial.txt" "$work"/Level_{0..9}.json

# The graded modes, 1000 levels each, on all cores.
seed=1
for mode in Easy Medium Hard Expert; do
  "$bin/levels" generate --mode "$mode" --count 1000 --seed "$seed" --out "$out/$mode.txt"
  seed=$((seed + 1))
done

for mode in Easy Medium Hard Expert; do "$bin/levels" check --mode "$mode" "$out/$mode.txt"; done
"$bin/levels" check "$out/Tutorial.txt"
