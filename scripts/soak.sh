#!/usr/bin/env bash
# A long headless session of the bot, with its resident memory sampled from /proc while it plays.
# Usage: scripts/soak.sh [HOURS] [BUILD_DIR]      (defaults: 6 hours of game time, build/release)
#
# The game steps 1/30 s a frame, so HOURS of game time is HOURS*108000 frames; the bot keeps
# playing run after run until they are used up. A sample's game time is estimated from its share
# of the wall time (the frame rate is steady once the first run is on). Fails when the program
# fails, or when resident memory ever rises more than 2 MiB above its value after the first
# minute of game time. Writes the samples to soak-rss.csv (wall seconds, KiB) in the current folder.
set -euo pipefail
hours=${1:-6}
build=${2:-build/release}
bin="$build/bin/trilane"
[ -x "$bin" ] || { echo "soak: no $bin; run make build first" >&2; exit 2; }
frames=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 * 30 }')
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
samples=soak-rss.csv

start=$(date +%s.%N)
"$bin" --headless --autoplay --seed 1 --runs 1000000 --frames "$frames" --data-dir "$data" \
  --report "$data/report.json" 2>"$data/log.txt" &
pid=$!
: >"$samples"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - s }'),$rss" >>"$samples"
  sleep 0.2
done
status=0
wait "$pid" || status=$?
wall=$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
runs=$(grep -c '"endedBy"' "$data/report.json" || true)

awk -F, -v wall="$wall" -v game=$((frames / 30)) -v runs="$runs" -v status="$status" '
  { t[NR] = $1; r[NR] = $2 }
  END {
    for (i = 1; i <= NR && t[i] / wall * game < 60; ++i) {}
    if (i > NR) { print "soak: too few samples to know the first minute"; exit 1 }
    base = r[i]; top = base
    for (j = i; j <= NR; ++j) if (r[j] > top) top = r[j]
    printf "frames %d (%.1f h of game time), %d runs, wall %s s, exit %d\n", game * 30, game / 3600, runs, wall, status
    printf "RSS after 1 min: %d KiB, at the end: %d KiB, max after 1 min: %d KiB (+%d KiB)\n", base, r[NR], top, top - base
    if (status != 0) exit 1
    if (top - base > 2048) { print "soak: resident memory grew more than 2 MiB"; exit 1 }
  }' "$samples"
