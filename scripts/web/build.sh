#!/usr/bin/env bash
# Builds the browser page into build/web/site: index.html, trilane.js, trilane.wasm and
# trilane.data (the packed content, the config and the interface font).
# Usage: scripts/web/build.sh [--with-browser]   (JOBS sets the parallel jobs, default 3)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
jobs=${JOBS:-3}
desktop=${BUILD:-build/release}
web=${WEB_BUILD:-build/web}

prefix=$(scripts/web/deps.sh "$@" | tail -n1)
export NODE_PATH=/usr/share/nodejs

# The packages are packed by the desktop's packer: the content is the same for both.
scripts/setup.sh "$desktop" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$desktop" -j "$jobs" --target content

# The header-only libraries, one link each, so the compiler never sees the host's /usr/include.
headers=$web/headers
mkdir -p "$headers/fonts"
for lib in glm nlohmann CLI stb tweeny; do ln -sfn "/usr/include/$lib" "$headers/$lib"; done
ln -sf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$headers/fonts/DejaVuSans.ttf"
ln -sf /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf "$headers/fonts/Comfortaa-Bold.ttf"

if [ ! -f "$web/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTRILANE_WEB_DEPS="$prefix" -DTRILANE_WEB_CONTENT="$here/$desktop/bin/StreamingAssets" \
    -DTRILANE_WEB_HEADERS="$here/$headers"
fi
cmake --build "$web" -j "$jobs"
echo "The page is in $web/site: serve that folder (python3 -m http.server -d $web/site) and open the address."
