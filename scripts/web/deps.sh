#!/usr/bin/env bash
# Installs what the browser build needs and builds SDL2, SDL2_mixer and Bullet for WebAssembly
# from Debian's sources into a prefix outside the checkout, so later runs skip SDL2's long
# configure step. Prints the prefix on its last line.
# Usage: scripts/web/deps.sh [--with-browser]
set -euo pipefail
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

packages=(emscripten ninja-build cmake dpkg-dev python3 ccache
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-comfortaa libtweeny-dev)
[ "${1:-}" = "--with-browser" ] && packages+=(chromium)
# Node may come from elsewhere than Debian (it does on this image); only a machine without it gets Debian's.
command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  updated=1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# Versions name the cache folder, so a Debian update of any of them builds afresh.
version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || apt-cache policy "$1" | awk '/Candidate/ {print $2}'; }
emver=$(version emscripten)
cache=${TRILANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trilane-web}
tag="em${emver}"
src_root=$cache/src
mkdir -p "$src_root"

# Debian's source list names only binary packages; the sources come from the same mirrors.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/trilane-web-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
    updated=0
  fi
  if [ $updated -eq 0 ]; then $sudo apt-get update -qq; updated=1; fi
}

# Unpacks a Debian source package once; prints its folder.
fetch_source() {
  local pkg=$1 dir
  dir=$(find "$src_root" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$src_root" && apt-get source -qq "$pkg" >&2)
    dir=$(find "$src_root" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-3}

build_sdl() {
  local prefix=$1 src
  [ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] && return
  src=$(fetch_source libsdl2 libsdl2)
  emcmake cmake -S "$src" -B "$cache/build-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >&2
  cmake --build "$cache/build-sdl2" -j "$jobs" >&2
  cmake --install "$cache/build-sdl2" >&2
}

build_mixer() {
  local prefix=$1 src
  [ -f "$prefix/lib/cmake/SDL2_mixer/SDL2_mixerConfig.cmake" ] && return
  src=$(fetch_source libsdl2-mixer libsdl2-mixer)
  emcmake cmake -S "$src" -B "$cache/build-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF \
    -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_INSTALL_PREFIX="$prefix" >&2
  cmake --build "$cache/build-mixer" -j "$jobs" >&2
  cmake --install "$cache/build-mixer" >&2
}

build_bullet() {
  local prefix=$1 src
  [ -f "$prefix/lib/libBulletCollision.a" ] && return
  src=$(fetch_source bullet bullet)
  emcmake cmake -S "$src" -B "$cache/build-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >&2
  cmake --build "$cache/build-bullet" -j "$jobs" --target BulletCollision LinearMath >&2
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$cache/build-bullet/src/BulletCollision/libBulletCollision.a" \
     "$cache/build-bullet/src/LinearMath/libLinearMath.a" "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

prefix=$cache/$tag-$(version libsdl2-2.0-0)-$(version libsdl2-mixer-2.0-0)-$(version libbullet3.24)
prefix=${prefix//[:~+]/_}
build_sdl "$prefix"
build_mixer "$prefix"
build_bullet "$prefix"
echo "$prefix"
