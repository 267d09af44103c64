#!/usr/bin/env bash
# Builds a Release of the program alone, in a tree of its own, and starts it on the X display DISPLAY names.
# CMAKE_BUILD_PARALLEL_LEVEL sets how many compilers run at once (Ninja's own choice without it).
set -euo pipefail
cd "$(dirname "$0")/.."
# Said before the build, not after it: without a display the window cannot open.
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "scripts/run.sh: no display is set (DISPLAY is empty); the program opens a window on an X display." >&2
  echo "Run it from a desktop session, or with DISPLAY naming a running X server." >&2
  exit 1
fi
scripts/install-dependencies.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMARIC_BENCHMARKS=OFF
cmake --build build-release --target velmaric
exec build-release/app/velmaric "$@"
