#!/usr/bin/env bash
# Runs one libFuzzer harness for a given time and prints its figures.
# Usage: run_harness.sh HARNESS WORK_DIR SECONDS
# WORK_DIR keeps the corpus between runs (so longer runs build on shorter ones), the log and the figures
# (figures.txt). Any crash, hang (an input running over 30 s), leak or sanitizer report fails the run; the
# input that caused it is left in WORK_DIR as crash-*, timeout-*, leak-* or oom-*.
set -uo pipefail
harness=$1
work=$2
seconds=$3
name=$(basename "$harness")
mkdir -p "$work/corpus"
cd "$work" || exit 1

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$harness" corpus -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -seed=1 -print_final_stats=1 \
  >run.log 2>&1
status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' run.log | tail -n 1)
inputs=$(find corpus -type f | wc -l)
reports=$(grep -c -E '^(==[0-9]+==ERROR|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer)|runtime error:' run.log)
artifacts=$(find . -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'leak-*' \
  -o -maxdepth 1 -name 'oom-*' | wc -l)
if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ] || [ -z "$executions" ]; then
  tail -n 60 run.log
  echo "$name: FAILED (exit $status, $reports sanitizer report lines, $artifacts saved inputs in $work)"
  exit 1
fi
figures="$name: $executions executions in ${seconds} s, corpus $inputs inputs; 0 crashes, 0 hangs, 0 leaks, 0 sanitizer reports"
echo "$figures" | tee figures.txt
