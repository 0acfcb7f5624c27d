#!/usr/bin/env bash
# Tries the README's first commands on a really fresh Debian 12: for each apt-source layout named
# (default all three, side by side), a new bookworm root (debootstrap's base system and git) with
# that layout, a clone of this repository made there with git, then as a newcomer would:
#
#   bash scripts/play.sh --quit-after 3    the first command: installs the player's packages,
#                                          builds and opens the window (on an Xvfb screen of
#                                          this machine; the root gets no X server of its own)
#   CI=true bash .ci/run                   in a second, fresh clone: the tests, the web tests
#
# and prints, per layout, each command's exit code, time, and the packages it installed (count
# and installed size). Slow (the web C libraries are built from scratch in each root); not part
# of CI. Needs root (debootstrap, chroot, mounts).
#
#   sudo bash scripts/fresh-debian-check.sh [list|deb822|both]...
#
# Layouts: `list` a /etc/apt/sources.list as Debian's installer writes it, `deb822` a
# /etc/apt/sources.list.d/debian.sources as cloud and container images have it, `both` the two
# naming the same mirrors. The mirrors are this machine's. The base root is kept as a tarball in
# ${XDG_CACHE_HOME:-~/.cache}/sudoku-fresh/; the roots and their logs go to $FRESH_DIR
# (default /var/tmp/sudoku-fresh/LAYOUT/, emptied at the next run). The commit tried is this
# clone's HEAD. The Xvfb screens are :70 and on ($FRESH_SCREEN, for runs side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

log() { echo "fresh: $*" >&2; }
[ "$(id -u)" -eq 0 ] || { log "needs root (debootstrap, chroot and mounts)"; exit 1; }
layouts=("$@")
[ ${#layouts[@]} -gt 0 ] || layouts=(list deb822 both)
for l in "${layouts[@]}"; do
  case $l in list | deb822 | both) ;; *) log "unknown layout '$l' (list, deb822 or both)"; exit 2 ;; esac
done

work=${FRESH_DIR:-/var/tmp/sudoku-fresh}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/sudoku-fresh
mkdir -p "$work" "$cache"

# --- this machine's mirrors --------------------------------------------------------------------
# The first URI of a suite in the machine's apt sources, either form.
mirror_of() {
  local suite=$1
  {
    sed -nE "s/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+$suite[[:space:]].*/\2/p" \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    awk -v suite="$suite" '
      /^[[:space:]]*$/ { if (uri != "" && ok) print uri; uri = ""; ok = 0; next }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) ok = 1 }
      END { if (uri != "" && ok) print uri }' /etc/apt/sources.list.d/*.sources 2>/dev/null
  } | head -1
}
mirror=$(mirror_of bookworm)
security=$(mirror_of bookworm-security)
[ -n "$mirror" ] || { log "no bookworm mirror in this machine's apt sources"; exit 1; }
[ -n "$security" ] || security=http://security.debian.org/debian-security
log "mirrors: $mirror, $security"

# --- the base root, once -----------------------------------------------------------------------
base=$cache/bookworm-base.tar
if [ ! -f "$base" ]; then
  log "debootstrap bookworm (base system and git) from $mirror"
  tmp=$work/.base
  rm -rf "$tmp"
  nice debootstrap --include=git,ca-certificates bookworm "$tmp" "$mirror" > "$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; exit 1; }
  rm -f "$tmp"/etc/apt/sources.list
  tar -C "$tmp" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$tmp"
fi

write_sources() {
  local root=$1 layout=$2
  rm -f "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/*
  if [ "$layout" != deb822 ]; then
    cat > "$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
  fi
  if [ "$layout" != list ]; then
    cat > "$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
}

# What a machine of this place carries beside Debian to reach the package registries: its name
# look-ups, the certificate authorities it adds, apt's and npm's settings for them.
copy_network() {
  local root=$1 f
  cp /etc/resolv.conf /etc/hosts "$root/etc/"
  for f in /usr/local/share/ca-certificates/*.crt; do
    [ -f "$f" ] && cp "$f" "$root/usr/local/share/ca-certificates/"
  done
  for f in /etc/apt/apt.conf.d/*; do
    grep -q '^Acquire::' "$f" 2>/dev/null && cp "$f" "$root/etc/apt/apt.conf.d/"
  done
  [ -f /usr/etc/npmrc ] && cp /usr/etc/npmrc "$root/etc/npmrc"
  [ -f /root/.npmrc ] && cp /root/.npmrc "$root/root/.npmrc"
  chroot "$root" update-ca-certificates > /dev/null 2>&1 || true
}

mount_all() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
}
unmount_all() {
  local root=$1 m
  for m in tmp/.X11-unix dev sys proc; do
    mountpoint -q "$root/$m" && { umount -R "$root/$m" 2> /dev/null || umount -lR "$root/$m" || true; }
  done
  return 0
}

# Packages installed in a root and their installed size in MiB.
packages_of() {
  chroot "$1" dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size}\n' |
    awk '/^ii/ { n++; kb += $2 } END { printf "%d %.0f\n", n, kb / 1024 }'
}

# Runs one command in the root as root with a clean environment, timing it.
in_root() {
  local root=$1 name=$2 dir=$3; shift 3
  local before after t0 rc
  before=$(packages_of "$root")
  t0=$SECONDS
  rc=0
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "${env_extra[@]}" bash -c "cd $dir && $*" < /dev/null > "$root/../$name.log" 2>&1 || rc=$?
  after=$(packages_of "$root")
  read -r n0 s0 <<< "$before"
  read -r n1 s1 <<< "$after"
  echo "$name exit $rc, $((SECONDS - t0)) s, $((n1 - n0)) packages installed ($((s1 - s0)) MiB; root now $n1 packages, $s1 MiB)"
}

# Prints the first named window that appears on the screen, and ends.
watch_window() {
  local name
  while sleep 0.2; do
    name=$(xwininfo -display "$1" -root -children 2> /dev/null | sed -nE 's/^[[:space:]]+0x[0-9a-f]+ "([^"]+)".*/\1/p' | head -1)
    [ -z "$name" ] || { echo "yes, \"$name\""; return; }
  done
}

check_layout() {
  local layout=$1 display=$2
  local dir=$work/$layout root=$work/$layout/root
  # A root an earlier run left mounted is unmounted first: never remove through a mount.
  unmount_all "$root"
  if grep -qF " $root/" /proc/mounts; then
    log "$layout: $root still has mounts; not removing it"
    return 1
  fi
  rm -rf "$dir"
  mkdir -p "$root"
  tar -C "$root" -xf "$base"
  write_sources "$root" "$layout"
  copy_network "$root"
  git clone -q --bare "$repo" "$root/srv/sudoku.git"
  git -C "$root/srv/sudoku.git" update-ref HEAD "$(git -C "$repo" rev-parse HEAD)"
  trap "unmount_all '$root'" EXIT
  mount_all "$root"
  {
    echo "layout $layout ($(git -C "$repo" log -1 --format='%h %s' | cut -c1-60))"
    chroot "$root" git clone -q /srv/sudoku.git /root/play
    env_extra=("DISPLAY=$display")
    watch_window "$display" > "$dir/window.txt" &
    local watcher=$!
    in_root "$root" play /root/play "bash scripts/play.sh --quit-after 3"
    kill "$watcher" 2> /dev/null || true
    echo "play window on the screen: $(cat "$dir/window.txt" 2> /dev/null || echo no)"
    chroot "$root" git clone -q /srv/sudoku.git /root/ci
    env_extra=(CI=true)
    in_root "$root" ci /root/ci "bash .ci/run"
    echo "ci ran on Node $(chroot "$root" node --version 2> /dev/null || echo "(none)"); its test counts:"
    grep -E '^(100% tests passed|[0-9]+% tests passed)|^# (pass|fail|skipped) ' "$dir/ci.log" | sed 's/^/  /'
  } > "$dir/summary.txt" 2>&1
}

# One Xvfb screen of this machine per layout; the roots reach it through /tmp/.X11-unix.
pids=()
xpids=()
n=0
for layout in "${layouts[@]}"; do
  number=$((${FRESH_SCREEN:-70} + n))
  n=$((n + 1))
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
  xpids+=($!)
  log "$layout: starting in $work/$layout (screen :$number)"
  (renice -n 10 "$BASHPID" > /dev/null && check_layout "$layout" ":$number") &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
kill "${xpids[@]}" 2> /dev/null || true
for layout in "${layouts[@]}"; do
  cat "$work/$layout/summary.txt"
  grep -q ' exit [1-9]' "$work/$layout/summary.txt" && status=1
done
exit $status
