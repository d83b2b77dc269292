#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole test suite twice:
# an optimised build (plus one shuffled pass of every test program), and a
# debug build under AddressSanitizer and UndefinedBehaviorSanitizer. Exits
# non-zero on any failure.
#
# Each phase prints its wall time and the processor time (user + system) of
# everything it ran, and a table of all phases closes the log, also when a
# phase fails. LUMOX_JOBS sets the number of parallel jobs (default: the
# processors this process may run on, so `taskset -c 0,1` means two).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${LUMOX_JOBS:-$(nproc)}"
export LUMOX_JOBS="$jobs"

# The processor time of the finished children of this shell, in
# milliseconds, from the second line of `times` ("0m1.250s 0m0.310s"). The
# builtin runs in this shell (a command substitution would be a new process
# with no children), its lines go through a file.
times_file="$(mktemp)"
children_cpu_ms() {
  local lines total=0 part
  times >"$times_file"
  mapfile -t lines <"$times_file"
  for part in ${lines[1]}; do
    [[ "$part" =~ ^([0-9]+)m([0-9]+)\.([0-9]+)s$ ]] || continue
    total=$(( total + BASH_REMATCH[1] * 60000 + 10#${BASH_REMATCH[2]} * 1000 + 10#${BASH_REMATCH[3]} ))
  done
  cpu_ms="$total"
}

# "mm:ss" of a number of milliseconds.
clock() { printf '%d:%02d' $(( $1 / 60000 )) $(( $1 / 1000 % 60 )); }

phase_rows=()
phase_start_ms=0
phase_start_cpu=0
phase_name=""
begin_phase() {
  phase_name="$1"
  phase_start_ms=$(( ${EPOCHREALTIME//[!0-9]/} / 1000 ))
  children_cpu_ms
  phase_start_cpu="$cpu_ms"
  echo "=== $phase_name"
}
end_phase() {
  local status="$1" wall cpu
  wall=$(( ${EPOCHREALTIME//[!0-9]/} / 1000 - phase_start_ms ))
  children_cpu_ms
  cpu=$(( cpu_ms - phase_start_cpu ))
  phase_rows+=("$(printf '%-20s %8s %10s  %s' "$phase_name" "$(clock "$wall")" "$(clock "$cpu")" "$status")")
  echo "=== $phase_name: $status, wall $(clock "$wall"), processor $(clock "$cpu")"
  phase_name=""
}
phase() {
  begin_phase "$1"
  shift
  "$@"
  end_phase ok
}
print_phases() {
  local status=$?
  if [ -n "$phase_name" ]; then end_phase failed; fi
  rm -f "$times_file"
  echo
  echo "Phases ($jobs jobs; processor = user + system time of all processes):"
  printf '%-20s %8s %10s\n' phase wall processor
  printf '%s\n' "${phase_rows[@]}"
  exit "$status"
}
trap print_phases EXIT

phase install bash scripts/install-deps.sh

# A new build folder is made for Ninja when it is there: it starts the
# compilers with less work of its own than make does. A folder made before
# keeps its generator.
configure() {
  local dir="$1"
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$dir" "${generator[@]}" "$@"
}

phase "release configure" configure build/release -DCMAKE_BUILD_TYPE=Release
phase "release build" cmake --build build/release -j "$jobs"
phase "release ctest" ctest --test-dir build/release --output-on-failure -j "$jobs"
# CTest runs each test in a process of its own; once more, every test program
# runs all its tests in one process in a shuffled order (the seed is in the
# log), so a test that depends on what an earlier one left fails the run.
phase "shuffled pass" bash scripts/shuffled-tests.sh build/release

# The interpreter benchmark, once: it fails the run when a program gives a
# wrong result; its times are for reading, not asserted.
bench_smoke() {
  [ -x build/release/bench/lumox_bench ] || return 0
  local out
  out="$(build/release/bench/lumox_bench --benchmark_filter='CompileThreePrograms|BM_Program/' 2>&1)"
  echo "$out"
  if grep -q "ERROR OCCURRED" <<<"$out"; then return 1; fi
}
phase "bench smoke" bench_smoke

phase "sanitize configure" configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DLUMOX_SANITIZE=ON -DLUMOX_BENCH=OFF
phase "sanitize build" cmake --build build/sanitize -j "$jobs"
# Under the sanitizers each test program runs its tests in a few processes
# (split into as many shards as jobs, shuffled) rather than one process per
# test as CTest does above: a sanitized process starts slowly and scans for
# leaks as it ends, which cost more than most tests. Every test still runs
# under both sanitizers, and the leak scan still covers all it allocated.
phase "sanitize pass" env LUMOX_SHARDS="$jobs" bash scripts/shuffled-tests.sh build/sanitize
