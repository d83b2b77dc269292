#!/usr/bin/env bash
# Runs the interpreter's three benchmark programs (bench/ScriptInterpreterBench.cpp)
# and the same programs in Lua 5.4 (bench/lua/), alternately, five times each,
# and prints one table: program, our median, Lua's median, and their ratio.
#
# Usage: bench/compare-lua.sh [path to lumox_bench]   (default: build/release/bench/lumox_bench)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bench="${1:-$here/../build/release/bench/lumox_bench}"
runs=5

if ! command -v lua5.4 >/dev/null 2>&1; then
  echo "lua5.4 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -x "$bench" ]; then
  echo "no benchmark program at $bench (build with -DLUMOX_BENCH=ON)" >&2
  exit 1
fi

# One run of one of our programs: its time in ms.
ours() {
  "$bench" --benchmark_filter="^$1/" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /^"?'"$1"'/ { print $3; exit }'
}

# One run of a Lua program: it prints its own time in ms.
theirs() { lua5.4 "$here/lua/$1"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-14s %12s %12s %8s\n' program "ours (ms)" "Lua (ms)" ratio
for pair in "fib(30):BM_Fib30:fib.lua" "masked-sum:BM_MaskedSum:masked_sum.lua" "build-text:BM_BuildText:build_text.lua"; do
  IFS=: read -r name ourName luaFile <<<"$pair"
  ourTimes=()
  luaTimes=()
  for ((i = 0; i < runs; ++i)); do
    ourTimes+=("$(ours "$ourName")")
    luaTimes+=("$(theirs "$luaFile")")
  done
  ourMedian=$(printf '%s\n' "${ourTimes[@]}" | median)
  luaMedian=$(printf '%s\n' "${luaTimes[@]}" | median)
  ratio=$(awk -v a="$ourMedian" -v b="$luaMedian" 'BEGIN { printf "%.2f", a / b }')
  printf '%-14s %12.1f %12.1f %7sx\n' "$name" "$ourMedian" "$luaMedian" "$ratio"
done
