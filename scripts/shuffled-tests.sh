#!/usr/bin/env bash
# Runs every test program of a build once more, directly (not through CTest),
# all its tests in one process in a shuffled order, so that a test that only
# passes after (or before) another one fails the run. The seed of each pass is
# printed; rerun a failure with the same --gtest_random_seed to see it again.
#
#   scripts/shuffled-tests.sh BUILD_DIR [SEED...]   (BUILD_DIR from the repository root)
#
# Without seeds, one pass with a seed from the clock. The programs run side by
# side, as many at once as there are processors (LUMOX_JOBS sets another
# number); each one's output is printed whole, in the order of the programs.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:?usage: scripts/shuffled-tests.sh BUILD_DIR [SEED...]}"
shift
seeds=("$@")
if [ "${#seeds[@]}" -eq 0 ]; then
  # GoogleTest takes seeds from 1 to 99999.
  seeds=("$(( $(date +%s%N) % 99999 + 1 ))")
fi
jobs="${LUMOX_JOBS:-$(nproc)}"

# CTest gives every test these; a direct run needs them too.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

passes=()
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  for seed in "${seeds[@]}"; do
    passes+=("$program" "$seed")
  done
done
if [ "${#passes[@]}" -eq 0 ]; then
  echo "no test programs in $build/tests"
  exit 1
fi

# One pass: its output goes to a log of its own; its status line is printed
# as it ends, so the log shows progress.
run_pass='
  logs="$1" program="$2" seed="$3"
  name="$(basename "$program")"
  if "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$logs/$name.$seed" 2>&1; then
    echo "   $name (seed $seed) passed"
  else
    echo "!! $name (seed $seed) failed"
    exit 1
  fi'
failed=0
printf '%s\n' "${passes[@]}" | xargs -d '\n' -n 2 -P "$jobs" bash -c "$run_pass" _ "$logs" || failed=1

for ((i = 0; i < ${#passes[@]}; i += 2)); do
  name="$(basename "${passes[i]}")" seed="${passes[i + 1]}"
  echo "== $name --gtest_shuffle --gtest_random_seed=$seed"
  cat "$logs/$name.$seed"
done
if [ "$failed" -ne 0 ]; then
  echo "!! a shuffled pass failed: the lines starting with !! above name it and its seed"
fi
exit "$failed"
