#!/usr/bin/env bash
# Starts and stops a check's server and program that many times, back to back, each time as a check does
# (e2e_start_display, e2e_start_app, then the exit of the check), and counts the starts that failed. Run two
# beside each other to see that the servers of checks that start while another ends keep apart.
# Usage: server_cycles.sh path/to/velmaric COUNT
set -uo pipefail
program=${1:?usage: server_cycles.sh path/to/velmaric COUNT}
count=${2:?usage: server_cycles.sh path/to/velmaric COUNT}
library="$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh"
export QT_QPA_PLATFORM=xcb
failures=0
started=$SECONDS
for cycle in $(seq "$count"); do
  if ! output=$(bash -c 'source "$1" && e2e_start_display && e2e_start_app "$2"' cycle "$library" "$program" 2>&1)
  then
    failures=$((failures + 1))
    echo "cycle $cycle failed: $output"
  fi
done
echo "$count cycles in $((SECONDS - started)) s: $failures failed"
[ "$failures" -eq 0 ]
