#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the game as a desktop would find it:
# binary, resources, launcher entry, AppStream listing and icons in their places, both files
# valid, and the installed binary running headless on the installed resources.
# usage: install_check.sh BUILD_DIR RUNS_DIR SOURCE_DIR
set -euo pipefail
build=$1 runs=$2 here=$3
id=io.github.sudokugame.Sudoku
fail() { echo "FAIL: $*" >&2; exit 1; }

# A folder of this run's own, so that two test runs on one build never share one; removed when
# the run passes, kept for a look when it fails.
work=$(mktemp -d "$runs/install_prefix-XXXXXX")
mkdir -p "$work/data"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for f in games/sudoku share/sudoku/resources/config.json share/sudoku/resources/fonts/Roboto-Regular.ttf \
         share/man/man6/sudoku.6.gz share/doc/sudoku-game/changelog.Debian.gz \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/doc/sudoku-game/copyright \
         lib/systemd/user/sudoku-remind.timer lib/systemd/user/sudoku-remind.service; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/games/sudoku" ] || fail "games/sudoku is not executable"
# The fonts are Debian's, linked, not copied into the game.
for font in Roboto-Regular.ttf Roboto-Bold.ttf; do
  [ -L "$prefix/share/sudoku/resources/fonts/$font" ] || fail "$font is a copy, not a link"
done
zcat "$prefix/share/man/man6/sudoku.6.gz" | grep -q '^\.TH SUDOKU 6' || fail "no manual page in section 6"

# The reminder's service starts the installed binary.
grep -qx "ExecStart=$prefix/games/sudoku --remind" "$prefix/lib/systemd/user/sudoku-remind.service" ||
  fail "the reminder's service does not start the installed game"
[ ! -e "$prefix/share/sudoku/resources/window-icon.png" ] || fail "the window icon is installed twice"

# Each PNG icon is a PNG of its folder's size (width and height from the IHDR chunk).
for size in 48 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size} px icon"
  magic=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$magic" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx 'MimeType=x-scheme-handler/sudoku;' "$desktop" || fail "the entry does not handle sudoku: links"
grep -qx "Exec=$prefix/games/sudoku %u" "$desktop" || fail "the entry does not start the installed game with the link"
grep -qx "Icon=$id" "$desktop" || fail "the entry's icon is not $id"
grep -qx "StartupWMClass=$id" "$desktop" || fail "the entry does not name the window's class $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the listing does not name the entry"

# The installed binary, started from elsewhere, finds the installed resources.
cd "$work"
[ "$("$prefix/games/sudoku" --version)" = "sudoku 0.1.0" ] || fail "--version"
"$prefix/games/sudoku" --help | grep -q -- '--headless' || fail "--help"
set +e
"$prefix/games/sudoku" --no-such-option >/dev/null 2>"$work/bad.err"
rc=$?
set -e
[ $rc -eq 2 ] || fail "an unknown option exits with $rc, not 2"
grep -q "unknown option --no-such-option" "$work/bad.err" || fail "no message for an unknown option"

"$prefix/games/sudoku" --headless --data-dir "$work/data" --script "$here/installed.script" \
  --namestring 1 --levelstring 0 >"$work/stdout.txt" 2>"$work/stderr.txt" || fail "headless run: $(cat "$work/stderr.txt")"
diff -u "$here/installed.expected" "$work/stdout.txt" || fail "headless output differs"
[ -f "$work/installed.png" ] || fail "no screenshot from the installed fonts"
echo "install_prefix: 1 passed, 0 failed"
rm -rf "$work"
