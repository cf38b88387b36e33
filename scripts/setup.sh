#!/usr/bin/env bash
# Installs the Debian packages the build needs (skipping what is present) and configures a build.
# Usage: scripts/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
shift || true

packages=(cmake g++ make pkg-config libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev nlohmann-json3-dev
  libstb-dev fonts-dejavu-core fonts-comfortaa libtweeny-dev libcli11-dev libgl1-mesa-dri xvfb xauth
  ninja-build ccache lld)
# A fuzz build needs clang and its libFuzzer and sanitizer runtimes.
if [[ " $* " == *" -DTRILANE_FUZZ=ON "* ]]; then packages+=(clang-14 libclang-rt-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  # Ninja schedules the whole build at once and starts faster than make on a rebuild.
  cmake -S "$here" -B "$build" -G Ninja "$@"
fi
