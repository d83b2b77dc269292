#!/usr/bin/env bash
# Runs every test program of a build once more, directly (not through CTest),
# all its tests in one process in a shuffled order, so that a test that only
# passes after (or before) another one fails the run. The seed of each pass is
# printed; rerun a failure with the same --gtest_random_seed (and, when split,
# the same GTEST_SHARD_INDEX and GTEST_TOTAL_SHARDS) to see it again.
#
#   scripts/shuffled-tests.sh BUILD_DIR [SEED...]   (BUILD_DIR from the repository root)
#
# Without seeds, one pass with a seed from the clock. The programs run side by
# side, as many at once as there are processors (LUMOX_JOBS sets another
# number); each one's output is printed whole, in the order of the programs.
# LUMOX_SHARDS=N splits every program's tests into N processes, so that the
# longest program does not run alone on one processor at the end.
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
shards="${LUMOX_SHARDS:-1}"

# CTest gives every test these; a direct run needs them too.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

passes=()
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  for seed in "${seeds[@]}"; do
    for ((shard = 0; shard < shards; shard++)); do
      passes+=("$program" "$seed" "$shard")
    done
  done
done
if [ "${#passes[@]}" -eq 0 ]; then
  echo "no test programs in $build/tests"
  exit 1
fi

# One pass: its output goes to a log of its own; its status line is printed
# as it ends, so the log shows progress.
run_pass='
  logs="$1" shards="$2" program="$3" seed="$4" shard="$5"
  name="$(basename "$program")"
  label="$name (seed $seed, shard $shard of $shards)"
  if GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$shard" \
     "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
       >"$logs/$name.$seed.$shard" 2>&1; then
    echo "   $label passed"
  else
    echo "!! $label failed"
    exit 1
  fi'
failed=0
printf '%s\n' "${passes[@]}" | xargs -d '\n' -n 3 -P "$jobs" bash -c "$run_pass" _ "$logs" "$shards" || failed=1

for ((i = 0; i < ${#passes[@]}; i += 3)); do
  name="$(basename "${passes[i]}")" seed="${passes[i + 1]}" shard="${passes[i + 2]}"
  echo "== $name --gtest_shuffle --gtest_random_seed=$seed (shard $shard of $shards)"
  cat "$logs/$name.$seed.$shard"
done
if [ "$failed" -ne 0 ]; then
  echo "!! a shuffled pass failed: the lines starting with !! above name it and its seed"
fi
exit "$failed"
