#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and warnings as errors, then runs every
# test. CMAKE_BUILD_PARALLEL_LEVEL sets how many compilers run at once (Ninja's own choice without it), and
# CTEST_PARALLEL_LEVEL how many tests (the core count without it; the end-to-end checks run alone anyway).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARIC_SANITIZE=ON -DVELMARIC_WERROR=ON
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# The libFuzzer harnesses, in a clang tree of their own, for a few seconds each; skipped without clang.
if command -v clang++ >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARIC_FUZZ=ON \
    -DVELMARIC_WERROR=ON -DVELMARIC_BENCHMARKS=OFF
  cmake --build build-fuzz
  ctest --test-dir build-fuzz --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-3}"
  cat build-fuzz/fuzz/runs/*/figures.txt 2>/dev/null || true
else
  echo "clang++ not found: the fuzz harnesses were not run"
fi
