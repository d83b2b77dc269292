#!/usr/bin/env bash
# Installs what is needed, builds the player, writes the demo scenario into
# the build tree with the project's own writer and test-plays it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$(nproc)" --target lumox2run make_demo_scenario
demo="$(pwd)/build/release/demo"
rm -rf "$demo"
build/release/tools/make_demo_scenario "$demo"
exec build/release/lumox2run DMXSP6PMS_KBFN "$demo/Main.lx2" "$@"
