#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build, each for a bounded time or number of runs, as many
# at once as there are cores (each target is one process on one core, so a second core would
# otherwise sit idle for the whole time). New inputs go to BUILD/corpus/<target>, findings to
# BUILD/findings/; the seeds in tests/data/fuzz/<target> are read, never written.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS RUNS TARGET...   (0 seconds or -1 runs: no bound)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
seconds=${2:?seconds per target}
runs=${3:?runs per target}
shift 3
mkdir -p "$build/findings"
cores=$(nproc)

# fuzz TARGET: one target's run, its output in BUILD/fuzz-TARGET.log.
fuzz() {
  local target=$1 corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  local options=(-max_total_time="$seconds" -runs="$runs" -timeout=10 -print_final_stats=1
                 -artifact_prefix="$build/findings/$target-")
  [ -f "$here/tests/data/fuzz/$target.dict" ] && options+=(-dict="$here/tests/data/fuzz/$target.dict")
  "$build/bin/fuzz_$target" "${options[@]}" "$corpus" "$here/tests/data/fuzz/$target" \
    > "$build/fuzz-$target.log" 2>&1
}

# Each batch runs together; every log is shown whole, in the order the targets were named.
failed=()
while [ $# -gt 0 ]; do
  batch=("${@:1:cores}")
  shift $(( $# < cores ? $# : cores ))
  pids=()
  for target in "${batch[@]}"; do fuzz "$target" & pids+=($!); done
  for i in "${!batch[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    echo "== fuzz_${batch[$i]}"
    cat "$build/fuzz-${batch[$i]}.log"
    [ $status -eq 0 ] || failed+=("fuzz_${batch[$i]} (exit $status)")
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
