#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole test suite twice:
# an optimised build (plus one shuffled pass of every test program), and a
# debug build under AddressSanitizer and UndefinedBehaviorSanitizer. Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
# CTest runs each test in a process of its own; once more, every test program
# runs all its tests in one process in a shuffled order (the seed is in the
# log), so a test that depends on what an earlier one left fails the run.
bash scripts/shuffled-tests.sh build/release
# The interpreter benchmark, once: it fails the run when a program gives a
# wrong result; its times are for reading, not asserted.
if [ -x build/release/bench/lumox_bench ]; then
  out="$(build/release/bench/lumox_bench --benchmark_filter='CompileThreePrograms|BM_Program/' 2>&1)"
  echo "$out"
  if grep -q "ERROR OCCURRED" <<<"$out"; then exit 1; fi
fi

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DLUMOX_SANITIZE=ON -DLUMOX_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
