#!/usr/bin/env bash
# Installs what is needed, builds the player and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$(nproc)" --target lumox2run
exec build/release/lumox2run "$@"
