#!/usr/bin/env bash
# Checks the built page in headless Chromium (web/test/check.mjs); the pictures and the page's
# console go to SHOTS_DIR.
# Usage: scripts/web/test.sh [SITE_DIR] [SHOTS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath "${1:-$here/build/web/site}")
shots=$(realpath -m "${2:-$here/build/web/shots}")
cd "$here/web/test"
# puppeteer-core downloads no browser: the test drives Debian's chromium.
npm ci --no-audit --no-fund --loglevel=error
node check.mjs "$site" "$shots"
