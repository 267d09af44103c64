#!/usr/bin/env bash
# Longer fuzzing: builds the harnesses in build-fuzz (clang) and runs each for the given seconds (default
# 600), one after the other, keeping each corpus in build-fuzz/fuzz/runs/<harness>/ so that runs add up.
# Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]; without names, every fuzz/*_fuzz.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARIC_FUZZ=ON \
  -DVELMARIC_WERROR=ON -DVELMARIC_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j 3
for harness in "${harnesses[@]}"; do
  bash fuzz/run_harness.sh "$PWD/build-fuzz/fuzz/$harness" "$PWD/build-fuzz/fuzz/runs/$harness" "$seconds"
done
