#!/usr/bin/env bash
# Runs every test program of a build once more, directly (not through CTest),
# all its tests in one process in a shuffled order, so that a test that only
# passes after (or before) another one fails the run. The seed of each pass is
# printed; rerun a failure with the same --gtest_random_seed to see it again.
#
#   scripts/shuffled-tests.sh BUILD_DIR [SEED...]   (BUILD_DIR from the repository root)
#
# Without seeds, one pass with a seed from the clock.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:?usage: scripts/shuffled-tests.sh BUILD_DIR [SEED...]}"
shift
seeds=("$@")
if [ "${#seeds[@]}" -eq 0 ]; then
  # GoogleTest takes seeds from 1 to 99999.
  seeds=("$(( $(date +%s%N) % 99999 + 1 ))")
fi

# CTest gives every test these; a direct run needs them too.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=0
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  for seed in "${seeds[@]}"; do
    echo "== $(basename "$program") --gtest_shuffle --gtest_random_seed=$seed"
    if ! "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1; then
      echo "!! $(basename "$program") failed in the order of seed $seed"
      failed=1
    fi
  done
done
exit "$failed"
