#!/usr/bin/env bash
# Builds a Release of the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMARIC_BENCHMARKS=ON
cmake --build build-release
exec build-release/app/velmaric "$@"
