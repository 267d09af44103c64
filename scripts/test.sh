#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and warnings as errors, then runs every
# test; then the Release build users run, with warnings as errors, and its end-to-end checks; then the
# simulation suite and the busy-window tests under ThreadSanitizer; then the fuzz harnesses.
# CMAKE_BUILD_PARALLEL_LEVEL sets how many compilers run at once (Ninja's own choice without it), and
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
unset ASAN_OPTIONS UBSAN_OPTIONS

# The Release program, built as scripts/run.sh builds it but with warnings as errors, and the end-to-end
# checks of the real window on it (an optimised build runs the simulation far faster than the sanitizer one).
cmake -S . -B build-release-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMARIC_WERROR=ON \
  -DVELMARIC_BENCHMARKS=OFF
cmake --build build-release-test
ctest --test-dir build-release-test --output-on-failure --no-tests=error -R '^e2e\.'

# The searches on their worker threads under ThreadSanitizer: the simulation suite and the busy-window tests
# of the shell, whose paints run between the batches. Qt is left out; it is not built for the sanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARIC_TSAN=ON -DVELMARIC_WERROR=ON \
  -DVELMARIC_WITH_QT=OFF -DVELMARIC_BENCHMARKS=OFF
cmake --build build-tsan --target simulation_tests app_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --no-tests=error \
  -L '^simulation_tests$'
ctest --test-dir build-tsan --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --no-tests=error \
  -R '^StatisticalSimulation\.'
unset TSAN_OPTIONS

# The libFuzzer harnesses, in a clang tree of their own, for a few seconds each; skipped without clang.
if command -v clang++ >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARIC_FUZZ=ON \
    -DVELMARIC_WERROR=ON -DVELMARIC_BENCHMARKS=OFF
  cmake --build build-fuzz
  # Only this run's figures are printed. A harness that writes none fails its CTest run, and with it the
  # stage; cat fails only when none of them wrote any.
  rm -f build-fuzz/fuzz/runs/*/figures.txt
  ctest --test-dir build-fuzz --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-3}" --no-tests=error
  cat build-fuzz/fuzz/runs/*/figures.txt
else
  echo "clang++ not found: the fuzz harnesses were not run"
fi
