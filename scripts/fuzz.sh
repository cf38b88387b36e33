#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build, one after the other, each for a bounded time or
# number of runs. New inputs go to BUILD/corpus/<target>, findings to BUILD/findings/; the seeds
# in tests/data/fuzz/<target> are read, never written.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS RUNS TARGET...   (0 seconds or -1 runs: no bound)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
seconds=${2:?seconds per target}
runs=${3:?runs per target}
shift 3
mkdir -p "$build/findings"
for target in "$@"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -runs="$runs" -timeout=10 -print_final_stats=1
           -artifact_prefix="$build/findings/$target-")
  [ -f "$here/tests/data/fuzz/$target.dict" ] && options+=(-dict="$here/tests/data/fuzz/$target.dict")
  echo "== fuzz_$target"
  "$build/bin/fuzz_$target" "${options[@]}" "$corpus" "$here/tests/data/fuzz/$target"
done
