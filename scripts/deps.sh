#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs, skipping those already present. Runs apt-get
# as root, or through sudo.
#
#   bash scripts/deps.sh          what the tests, the benchmarks and the tools need (and playing)
#   bash scripts/deps.sh play     only what building and playing the game needs
set -euo pipefail

# Building the game and playing it.
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libglib2.0-dev
  fonts-roboto librsvg2-bin
)
case "${1:-all}" in
  play) ;;
  all)
    packages+=(
      clang clang-format
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth openbox libxtst-dev qqwing dbus-daemon
      desktop-file-utils appstream dpkg-dev
    )
    ;;
  *) echo "usage: bash scripts/deps.sh [play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
