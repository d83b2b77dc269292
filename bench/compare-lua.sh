#!/usr/bin/env bash
# Runs every interpreter benchmark program (programs/NAME.script) and the
# same program in Lua 5.4 (lua/NAME.lua), alternately, and prints one line
# per program: the median processor time of each side over the runs and
# their ratio; then the geometric mean of the ratios and the slowest
# program. Both sides time only the program's run: ours without the
# compile (lumox_script_run), Lua's by os.clock() inside the program. Each
# side checks its own result; a wrong one stops the comparison.
#
# With --instructions, each program runs once under callgrind instead, and
# the table gives instruction counts: ours those of the run alone, Lua's
# those of the program minus those of an empty Lua program.
#
# Usage: bench/compare-lua.sh [--instructions] [--runs N] [program name ...]
#   RUNNER: path to lumox_script_run (default build/release/bench/lumox_script_run)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
runner="${RUNNER:-$here/../build/release/bench/lumox_script_run}"
runs=9
mode=time
names=()
while (($#)); do
  case "$1" in
    --instructions) mode=instructions ;;
    --runs) runs="$2"; shift ;;
    *) names+=("$1") ;;
  esac
  shift
done

if ! command -v lua5.4 >/dev/null 2>&1; then
  echo "lua5.4 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -x "$runner" ]; then
  echo "no runner at $runner (build the target lumox_script_run)" >&2
  exit 1
fi
if [ "$mode" = instructions ] && ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is not installed" >&2
  exit 1
fi
if ((${#names[@]} == 0)); then
  for program in "$here"/programs/*.script; do
    name="$(basename "$program" .script)"
    [ -f "$here/lua/$name.lua" ] && names+=("$name")
  done
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Instructions that callgrind counted in one run (the "summary:" line).
instructions() {
  local out
  out="$(mktemp)"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$out"
  rm -f "$out"
}

luaBaseline=0
if [ "$mode" = instructions ]; then
  luaBaseline="$(instructions lua5.4 -e '')"
  printf '%-12s %16s %16s %8s\n' program "ours (instr)" "Lua (instr)" ratio
else
  printf '%-12s %12s %12s %8s   (processor time, median of %d alternating runs)\n' \
    program "ours (ms)" "Lua (ms)" ratio "$runs"
fi

ratios=()
for name in "${names[@]}"; do
  if [ "$mode" = instructions ]; then
    ours="$(instructions --collect-atstart=no --toggle-collect='RunScriptFunction*' "$runner" "$here/programs/$name.script")"
    theirs="$(instructions lua5.4 "$here/lua/$name.lua")"
    theirs=$((theirs - luaBaseline))
  else
    ourTimes=()
    luaTimes=()
    for ((i = 0; i < runs; ++i)); do
      ourTimes+=("$("$runner" "$here/programs/$name.script")")
      luaTimes+=("$(lua5.4 "$here/lua/$name.lua")")
    done
    ours=$(printf '%s\n' "${ourTimes[@]}" | median)
    theirs=$(printf '%s\n' "${luaTimes[@]}" | median)
  fi
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
  ratios+=("$name:$ratio")
  if [ "$mode" = instructions ]; then
    printf '%-12s %16d %16d %7.2fx\n' "$name" "$ours" "$theirs" "$ratio"
  else
    printf '%-12s %12.1f %12.1f %7.2fx\n' "$name" "$ours" "$theirs" "$ratio"
  fi
done

printf '%s\n' "${ratios[@]}" | awk -F: '
  { sum += log($2); n++; if ($2 > worst) { worst = $2; name = $1 } }
  END { printf "geometric mean %.2fx over %d programs; slowest %s at %.2fx\n", exp(sum / n), n, name, worst }'
