#!/usr/bin/env bash
# Sets the compile of generated programs (bench/ScriptCompileBench.cpp,
# processor time of the whole process) beside its anchor, fib(30) in Lua 5.4
# (bench/lua/fib.lua, os.clock()), run alternately in the same run, and
# prints for each program size the median compile, the median fib(30), their
# ratio (the goal for 20,000 lines is at most 2x), the milliseconds per 1,000
# lines (about equal for all sizes while the compile stays linear), the
# slowest compile of the runs and the resident bytes the compile adds per
# source line.
#
# Usage: bench/compare-compile.sh [runs] [path to lumox_bench]
#   (defaults: 5 runs, build/release/bench/lumox_bench)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
runs="${1:-5}"
bench="${2:-$here/../build/release/bench/lumox_bench}"

if ! command -v lua5.4 >/dev/null 2>&1; then
  echo "lua5.4 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -x "$bench" ]; then
  echo "no benchmark program at $bench (build with -DLUMOX_BENCH=ON)" >&2
  exit 1
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of the compile benchmark for one size: its mean time in ms, then
# the counters ms_per_1000_lines, slowest_ms and resident_bytes_per_line.
compile() {
  "$bench" --benchmark_filter="^BM_CompileGeneratedProgram/$1/" --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
if b.get("error_occurred"):
    sys.exit("the compile benchmark failed: " + b.get("error_message", ""))
print(b["real_time"], b["ms_per_1000_lines"], b["slowest_ms"], b["resident_bytes_per_line"])'
}

printf '%-7s %12s %12s %7s %10s %12s %14s\n' lines "compile (ms)" "fib30 (ms)" ratio "ms/1000" "slowest (ms)" "resident B/line"
for size in 20000 40000 80000; do
  times=() perLine=() slowest=() resident=() lua=()
  for ((i = 0; i < runs; ++i)); do
    read -r t p s r < <(compile "$size")
    times+=("$t") perLine+=("$p") slowest+=("$s") resident+=("$r")
    lua+=("$(lua5.4 "$here/lua/fib.lua")")
  done
  ours=$(printf '%s\n' "${times[@]}" | median)
  theirs=$(printf '%s\n' "${lua[@]}" | median)
  worst=$(printf '%s\n' "${slowest[@]}" | sort -g | tail -1)
  awk -v n="$size" -v a="$ours" -v b="$theirs" -v p="$(printf '%s\n' "${perLine[@]}" | median)" \
    -v s="$worst" -v r="$(printf '%s\n' "${resident[@]}" | median)" \
    'BEGIN { printf "%-7d %12.1f %12.1f %6.2fx %10.2f %12.1f %14.0f\n", n, a, b, a / b, p, s, r }'
done
