#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 (bookworm) chroot made by debootstrap,
# starts the installed game there headless with a link (and in a window when an X display is
# given), and removes the package again. Needs root, debootstrap and a reachable Debian mirror.
# usage: packaging/check-bookworm.sh PACKAGE.deb [ROOT_DIR] [MIRROR]
#   DISPLAY_FOR_CHROOT=:N also starts the window for 2 s on that X display.
set -euo pipefail
deb=$(realpath "$1")
root=${2:-$(mktemp -d /var/tmp/sudoku-bookworm.XXXXXX)}
mirror=${3:-http://deb.debian.org/debian}

[ -x "$root/bin/bash" ] || debootstrap --variant=minbase bookworm "$root" "$mirror"
mounts=()
cleanup() { for ((i=${#mounts[@]}-1; i>=0; i--)); do umount "${mounts[i]}" || true; done; }
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount --bind /dev "$root/dev" && mounts+=("$root/dev")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/root/"
name=$(basename "$deb")

in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -c "$1"; }
in_root "apt-get update -qq && apt-get install -y --no-install-recommends ./root/$name"
in_root "dpkg -s sudoku-game | grep -E '^(Status|Depends):'"
in_root "/usr/games/sudoku --version"
# The fonts are fonts-roboto's files, the manual page and the changelog where Debian keeps them.
in_root "test -s /usr/share/sudoku/resources/fonts/Roboto-Regular.ttf &&
         test -L /usr/share/sudoku/resources/fonts/Roboto-Regular.ttf &&
         test -f /usr/share/man/man6/sudoku.6.gz &&
         test -f /usr/share/doc/sudoku-game/changelog.Debian.gz"
out=$(in_root "printf 'frames 10\nlog\nget scoretexteasy.text\n' |
               /usr/games/sudoku --headless --data-dir /tmp/sudoku-check 'sudoku://open?namestring=3&levelstring=12'")
echo "$out"
grep -qx 'Launch link: sudoku://open?namestring=3&levelstring=12' <<<"$out"
if [ -n "${DISPLAY_FOR_CHROOT:-}" ]; then
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounts+=("$root/tmp/.X11-unix")
  in_root "DISPLAY=$DISPLAY_FOR_CHROOT /usr/games/sudoku --data-dir /tmp/sudoku-window --quit-after 2 --report-startup"
fi
in_root "apt-get remove -y sudoku-game && test ! -e /usr/games/sudoku"
echo "check-bookworm: the package installed, ran and was removed in $root"
