#!/usr/bin/env bash
# Builds the C libraries of the web game (SDL2, FreeType, SDL2_ttf, SDL2_image) as static
# WebAssembly libraries from Debian's source packages, once per set of versions, and keeps them
# outside the clone:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/sudoku-web/<key>/
#     include/SDL2/  SDL.h, SDL_ttf.h, SDL_image.h, ...     include/freetype2/
#     lib/           libSDL2.a libSDL2_ttf.a libSDL2_image.a libfreetype.a
#     versions.txt   what the key stands for
#     sudoku-web-deps.cmake   IMPORTED targets webdeps::SDL2, webdeps::SDL2_ttf,
#                             webdeps::SDL2_image, webdeps::freetype
#
# <key> covers the four source versions, the emcc version and the build recipe below, so a second
# run (or a fresh clone on the same machine) finds the build and takes seconds. The last line of
# standard output is the prefix; everything else goes to standard error:
#
#   deps=$(bash scripts/web-deps.sh | tail -1)
#
# Emscripten's ports (-sUSE_SDL=2, ...) download at build time and are never used here.
set -euo pipefail

# Bump when the flags below change, so that old builds are not reused.
recipe=1
jobs=${WEB_DEPS_JOBS:-8}
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image)

log() { echo "web-deps: $*" >&2; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Each mirror and suite of the apt sources under $1 (default /etc/apt) once, as deb-src entries
# of one deb822 file on standard output: a machine may name the same mirror in
# /etc/apt/sources.list (Debian's installer) and in sources.list.d/debian.sources (cloud and
# container images), and apt refuses a list that names it twice with different Signed-By
# values. Components are merged; the first Signed-By given is kept, and so is "trusted".
deb_src_sources() {
  local etc=${1:-/etc/apt} f files=()
  for f in "$etc"/sources.list "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk '
    function add(uri, suite, comps, signed, trusted,   k, n, i, c) {
      sub(/\/+$/, "", uri)
      k = uri " " suite
      if (!(k in seen)) { seen[k] = 1; keys[++count] = k; U[k] = uri; S[k] = suite }
      n = split(comps, c, " ")
      for (i = 1; i <= n; i++)
        if (!((k, c[i]) in has)) { has[k, c[i]] = 1; C[k] = C[k] (C[k] == "" ? "" : " ") c[i] }
      if (signed != "" && SB[k] == "") SB[k] = signed
      if (trusted == "yes") T[k] = "yes"
    }
    # One stanza of a .sources file, read into F[] (lower-case field names).
    function stanza(   types, uris, suites, nu, ns, i, j) {
      if (!("uris" in F)) { delete F; return }
      types = " " F["types"] " "
      if ((types ~ / deb / || types ~ / deb-src /) && tolower(F["enabled"]) != "no") {
        nu = split(F["uris"], uris, " ")
        ns = split(F["suites"], suites, " ")
        for (i = 1; i <= nu; i++)
          for (j = 1; j <= ns; j++)
            add(uris[i], suites[j], F["components"], F["signed-by"], tolower(F["trusted"]))
      }
      delete F
    }
    FNR == 1 { if (last ~ /\.sources$/) stanza(); last = FILENAME; field = "" }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^#/) next
      if ($0 ~ /^[[:space:]]*$/) { stanza(); field = ""; next }
      if ($0 ~ /^[[:space:]]/ && field != "") { F[field] = F[field] "\n" $0; next }
      if (match($0, /^[A-Za-z-]+:/)) {
        field = tolower(substr($0, 1, RLENGTH - 1))
        F[field] = substr($0, RLENGTH + 1)
        sub(/^[[:space:]]+/, "", F[field]); sub(/[[:space:]]+$/, "", F[field])
      }
      next
    }
    {
      sub(/#.*/, "")
      if ($1 != "deb" && $1 != "deb-src") next
      signed = ""; trusted = ""; i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          opt = $i; gsub(/[][]/, "", opt)
          if (opt ~ /^signed-by=/) signed = substr(opt, 11)
          if (opt ~ /^trusted=/) trusted = substr(opt, 9)
          if ($i ~ /\]$/) { i++; break }
        }
      }
      comps = ""
      for (j = i + 2; j <= NF; j++) comps = comps " " $j
      add($i, $(i + 1), comps, signed, trusted)
    }
    END {
      if (last ~ /\.sources$/) stanza()
      for (i = 1; i <= count; i++) {
        k = keys[i]
        if (i > 1) print ""
        print "Types: deb-src"
        print "URIs: " U[k]
        print "Suites: " S[k]
        print "Components: " C[k]
        if (SB[k] != "") print "Signed-By: " SB[k]
        if (T[k] == "yes") print "Trusted: yes"
      }
    }' "${files[@]}"
}

if [ "${1:-}" = --deb-src ]; then
  deb_src_sources "${2:-/etc/apt}"
  exit 0
fi

# --- tools -----------------------------------------------------------------------------------
tools=(emscripten dpkg-dev cmake ninja-build xz-utils)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq >&2
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# --- a private apt for source packages ---------------------------------------------------------
# The machine has no deb-src entry. A copy of its own sources with "Types: deb-src" goes into a
# private list, with private state and cache folders: an update that sees only the private list
# while using the machine's state folder would delete the machine's own package lists.
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/sudoku-web
apt_dir=$cache_root/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
apt_opts=(
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o Dir::Etc::SourceList=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root
)

refreshed=0
refresh_lists() {
  [ $refreshed -eq 0 ] || return 0
  refreshed=1
  rm -f "$apt_dir"/sources.list.d/*
  deb_src_sources > "$apt_dir/sources.list.d/machine.sources"
  if [ ! -s "$apt_dir/sources.list.d/machine.sources" ]; then
    log "no apt sources found in /etc/apt"
    exit 1
  fi
  log "reading the source package lists"
  apt-get "${apt_opts[@]}" update -qq >&2
}

# Newest version of a source package in the private lists, empty when unknown.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null \
    | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

versions_text() {
  local p v
  for p in "${sources[@]}"; do
    v=$(source_version "$p")
    [ -n "$v" ] || return 1
    echo "$p $v"
  done
  echo "emcc $(emcc --version | head -1 | sed -E 's/.* ([0-9][0-9.]*) .*/\1/')"
  echo "recipe $recipe"
}

# The CMake file of a finished build, written at every run so that it follows this script.
write_cmake_file() {
  local tmp=$1/.sudoku-web-deps.cmake.$$
  cat > "$tmp" <<'EOF'
# Static WebAssembly builds of SDL2, SDL2_ttf, SDL2_image and FreeType made by
# scripts/web-deps.sh. Headers are reached as <SDL.h>, <SDL_ttf.h>, <SDL_image.h>.
get_filename_component(_webdeps "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
function(_webdeps_library name file includes links)
  add_library(webdeps::${name} STATIC IMPORTED)
  set_target_properties(webdeps::${name} PROPERTIES
    IMPORTED_LOCATION "${_webdeps}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${links}")
endfunction()
if(NOT TARGET webdeps::SDL2)
  _webdeps_library(SDL2 libSDL2.a "${_webdeps}/include/SDL2;${_webdeps}/include" "")
  _webdeps_library(freetype libfreetype.a "${_webdeps}/include/freetype2" "")
  _webdeps_library(SDL2_ttf libSDL2_ttf.a "" "webdeps::freetype;webdeps::SDL2")
  _webdeps_library(SDL2_image libSDL2_image.a "" "webdeps::SDL2")
endif()
unset(_webdeps)
EOF
  mv "$tmp" "$1/sudoku-web-deps.cmake"
}

# Sets versions, key and prefix; ends the script with the prefix when that build exists.
use_built() {
  versions=$(versions_text) || { refresh_lists; versions=$(versions_text); }
  key=$(printf '%s\n' "$versions" | sha256sum | cut -c1-16)
  prefix=$cache_root/$key
  if [ -f "$prefix/versions.txt" ]; then
    log "reusing $prefix"
    write_cmake_file "$prefix"
    echo "$prefix"
    exit 0
  fi
}

use_built

# --- cold build --------------------------------------------------------------------------------
# One build at a time; another run may have finished it meanwhile. The lists may be old: build
# what the archive has now.
exec 9> "$cache_root/.lock"
flock 9
use_built
refresh_lists
use_built

started=$SECONDS
work=$cache_root/work-$key
stage=$cache_root/stage-$key
rm -rf "$work" "$stage"
mkdir -p "$work/dl" "$work/src" "$stage"
log "building into $prefix"
printf '%s\n' "$versions" | sed 's/^/web-deps:   /' >&2

pins=()
while read -r p v; do
  case $p in emcc|recipe) ;; *) pins+=("$p=$v") ;; esac
done <<< "$versions"
(cd "$work/dl" && apt-get "${apt_opts[@]}" source --download-only -qq "${pins[@]}" >&2)
for dsc in "$work"/dl/*.dsc; do
  name=$(basename "$dsc" .dsc)
  name=${name%%_*}
  dpkg-source --no-check -x "$dsc" "$work/src/$name" > /dev/null
done

# One package: configure with emcmake, build, install into the stage prefix. Output goes to a log.
build() {
  local name=$1; shift
  local logf=$work/$name.log
  local t0=$SECONDS
  log "$name: configuring and building (log: $logf)"
  if ! {
    emcmake cmake -G Ninja -S "$work/src/$name" -B "$work/build/$name" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
    cmake --build "$work/build/$name" -j "$jobs" &&
    cmake --install "$work/build/$name"
  } > "$logf" 2>&1; then
    log "$name: FAILED; end of its log:"
    tail -40 "$logf" >&2
    return 1
  fi
  log "$name: done in $((SECONDS - t0)) s"
}

run_parallel() {
  local pids=() pid status=0
  for job in "$@"; do
    $job & pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  return $status
}

build_sdl2() {
  build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_freetype() {
  build freetype -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}
build_ttf() {
  build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$stage/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$stage/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIR_ft2build="$stage/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$stage/include/freetype2"
}
# PNG through the bundled stb_image (no libpng, no zlib); saving PNG uses the bundled miniz.
build_image() {
  local off=()
  local f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$f=OFF")
  done
  build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}" \
    -DSDL2_DIR="$stage/lib/cmake/SDL2"
}

run_parallel build_sdl2 build_freetype
run_parallel build_ttf build_image

printf '%s\n' "$versions" > "$stage/versions.txt"
for a in libSDL2.a libfreetype.a libSDL2_ttf.a libSDL2_image.a; do
  [ -f "$stage/lib/$a" ] || { log "missing $stage/lib/$a"; exit 1; }
done
mv "$stage" "$prefix"
write_cmake_file "$prefix"
rm -rf "$work"
log "built in $((SECONDS - started)) s:"
(cd "$prefix/lib" && ls -l libSDL2.a libfreetype.a libSDL2_ttf.a libSDL2_image.a) \
  | awk '{print "web-deps:   " $5 "  " $9}' >&2
echo "$prefix"
