#!/usr/bin/env bash
# The browser build: Debian's emscripten compiles the game to WebAssembly, with SDL2,
# SDL2_ttf, SDL2_image, FreeType and SQLite built from Debian's own source packages.
#
#   ./tools/web.sh          installs what is missing, builds the libraries once, builds build-web/
#   ./tools/web.sh serve    serves build-web/ on http://127.0.0.1:8080 (PORT=... for another)
#   ./tools/web.sh test     builds, then drives the page in Debian's chromium (puppeteer-core)
#
# The libraries are built once into $SOAKBILL_WEB_CACHE (default ~/.cache/soakbill-web),
# outside the checkout, and reused by every later build.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
CACHE=${SOAKBILL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/soakbill-web}
PREFIX=$CACHE/prefix
OUT=${SOAKBILL_WEB_OUT:-$ROOT/build-web}
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 6 ] && JOBS=6

# Debian's emscripten runs its JavaScript tools on node with Debian's node modules
# (acorn), which a node installed from elsewhere does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- Debian packages --------------------------------------------------------------------
PACKAGES=(emscripten cmake ninja-build make dpkg-dev tcl pkg-config
          nlohmann-json3-dev fonts-nanum librsvg2-bin chromium nodejs npm python3)

install_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Node may come from another packager that names npm inside nodejs.
  if command -v npm >/dev/null; then
    local kept=()
    for p in "${missing[@]}"; do [ "$p" = npm ] || [ "$p" = nodejs ] || kept+=("$p"); done
    missing=("${kept[@]+"${kept[@]}"}")
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# --- Debian source packages ---------------------------------------------------------------
# apt keeps source lists of its own here: the machine's sources have no deb-src line, and
# an ordinary `apt-get update` would drop lists it does not name.
APT_DIR=$CACHE/apt
APT_OPTS=(-o "Dir::Etc::SourceList=$APT_DIR/sources.list" -o "Dir::Etc::SourceParts=$APT_DIR/parts"
          -o "Dir::State::Lists=$APT_DIR/lists" -o "Dir::Cache=$APT_DIR/cache" -o "APT::Sandbox::User=root")

source_lists() {
  mkdir -p "$APT_DIR/parts" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  local line="deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main"
  if [ ! -f "$APT_DIR/sources.list" ] || ! grep -qF "$line" "$APT_DIR/sources.list"; then
    echo "$line" > "$APT_DIR/sources.list"
    rm -f "$APT_DIR/updated"
  fi
  if [ ! -f "$APT_DIR/updated" ]; then
    echo "web: reading Debian's source lists" >&2
    apt-get "${APT_OPTS[@]}" update -qq >&2
    touch "$APT_DIR/updated"
  fi
}

# Unpacks a source package under $CACHE/src once; prints its folder (and nothing else
# on standard output: callers read it).
fetch_source() {
  local pkg=$1 dir
  dir=$(ls -d "$CACHE/src/$pkg"/*/ 2>/dev/null | head -1 || true)
  if [ -z "$dir" ]; then
    source_lists
    mkdir -p "$CACHE/src/$pkg"
    (cd "$CACHE/src/$pkg" && apt-get "${APT_OPTS[@]}" source -qq "$pkg" >/dev/null 2>&1) ||
      { echo "web: apt-get source $pkg failed" >&2; exit 1; }
    dir=$(ls -d "$CACHE/src/$pkg"/*/ | head -1)
  fi
  echo "${dir%/}"
}

# --- The libraries, built with emscripten into $PREFIX ---------------------------------
EMCMAKE_OPTS=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$PREFIX"
              "-DCMAKE_PREFIX_PATH=$PREFIX" "-DCMAKE_FIND_ROOT_PATH=$PREFIX" -DBUILD_SHARED_LIBS=OFF)

# Builds a CMake project from a source package once; the stamp names the version built.
build_cmake_lib() {
  local pkg=$1; shift
  local src stamp
  src=$(fetch_source "$pkg")
  stamp=$PREFIX/stamps/$pkg-$(basename "$src")
  [ -f "$stamp" ] && return 0
  echo "web: building $(basename "$src") with emscripten (once)"
  rm -rf "$CACHE/build/$pkg" && mkdir -p "$CACHE/build"
  emcmake cmake -S "$src" -B "$CACHE/build/$pkg" "${EMCMAKE_OPTS[@]}" "$@" > "$CACHE/build/$pkg.log" 2>&1 &&
    cmake --build "$CACHE/build/$pkg" -j "$JOBS" >> "$CACHE/build/$pkg.log" 2>&1 &&
    cmake --install "$CACHE/build/$pkg" >> "$CACHE/build/$pkg.log" 2>&1 ||
    { echo "web: building $pkg failed; see $CACHE/build/$pkg.log" >&2; tail -20 "$CACHE/build/$pkg.log" >&2; exit 1; }
  mkdir -p "$PREFIX/stamps" && touch "$stamp"
}

build_sqlite() {
  local src stamp
  src=$(fetch_source sqlite3)
  stamp=$PREFIX/stamps/sqlite3-$(basename "$src")
  [ -f "$stamp" ] && return 0
  echo "web: building $(basename "$src") with emscripten (once)"
  local b=$CACHE/build/sqlite3
  rm -rf "$b" && mkdir -p "$b" "$PREFIX/lib" "$PREFIX/include"
  # The amalgamation is made by the source tree's own tools, built for this machine.
  (cd "$b" && "$src/configure" --disable-tcl > "$b.log" 2>&1 && make -j "$JOBS" sqlite3.c >> "$b.log" 2>&1 &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
      -c sqlite3.c -o sqlite3.o >> "$b.log" 2>&1 &&
    emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/") ||
    { echo "web: building sqlite3 failed; see $b.log" >&2; tail -20 "$b.log" >&2; exit 1; }
  mkdir -p "$PREFIX/stamps" && touch "$stamp"
}

build_libraries() {
  build_cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  build_cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  build_sqlite
  # nlohmann-json is headers only: Debian's own copy serves.
  # (Copied only when newer, so its headers keep their times and the game does not rebuild.)
  mkdir -p "$PREFIX/include" && cp -r --update /usr/include/nlohmann "$PREFIX/include/"
}

# --- The game ---------------------------------------------------------------------------
build_game() {
  # The build tree lives in the cache too, one per checkout; the page goes to $OUT.
  local tree
  tree=$CACHE/build/game-$(printf '%s' "$ROOT" | md5sum | cut -c1-8)
  emcmake cmake -S "$ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DSOAKBILL_WEB_PREFIX=$PREFIX" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$OUT" > "$CACHE/configure.log" 2>&1 ||
    { cat "$CACHE/configure.log" >&2; exit 1; }
  cmake --build "$tree" -j "$JOBS" --target soakbill
  echo "web: built $OUT/index.html"
}

serve() {
  local port=${PORT:-8080}
  [ -f "$OUT/index.html" ] || build_game
  echo "web: serving $OUT on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 "$ROOT/web/serve.py" "$OUT" "$port"
}

run_tests() {
  [ -x /usr/bin/chromium ] || { echo "web: chromium is missing" >&2; exit 1; }
  if [ ! -d "$CACHE/node/node_modules/puppeteer-core" ]; then
    echo "web: installing puppeteer-core from npm (it downloads no browser)"
    mkdir -p "$CACHE/node"
    (cd "$CACHE/node" && [ -f package.json ] || echo '{"private": true}' > package.json
     cd "$CACHE/node" && npm install --no-audit --no-fund --silent puppeteer-core@24 >/dev/null)
  fi
  SOAKBILL_WEB_NODE="$CACHE/node" node "$ROOT/web/test_page.mjs" "$OUT" "$@"
}

case "${1:-build}" in
  build) install_packages; build_libraries; build_game ;;
  serve) serve ;;
  test) shift; install_packages; build_libraries; build_game; run_tests "$@" ;;
  *) echo "usage: tools/web.sh [build|serve|test]" >&2; exit 2 ;;
esac
