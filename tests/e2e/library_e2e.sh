#!/usr/bin/env bash
# The end-to-end library itself, next to another X server that DISPLAY names, as a desktop's would be, on :97
# (the number the checks once took) when that is free: the start-up check passes on a display of its own, and
# when its own Xvfb cannot start it fails instead of taking the other one. Either way the other server keeps
# its windows, its picture and its pointer, and no window of the program ever shows on it.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: library_e2e.sh path/to/velmaric}
checks=$(cd "$(dirname "$0")" && pwd)

foreign_pid=""
trap 'code=$?; [ -z "$foreign_pid" ] || e2e_end "$foreign_pid"; e2e_cleanup "$code"' EXIT

# Starts the other server and sets foreign to its display; :97 may be somebody else's already, whose screen
# need not stay still, so then any free number stands in for it.
start_foreign() {
  local wanted number_file="$E2E_WORK/foreign-number"
  for wanted in :97 ""; do
    : >"$number_file"
    # shellcheck disable=SC2086 # an empty number lets Xvfb pick one
    Xvfb $wanted -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$number_file" \
      >>"$E2E_WORK/foreign.log" 2>&1 &
    foreign_pid=$!
    foreign=$(e2e_xvfb_display "$foreign_pid" "$number_file") && return 0
    e2e_end "$foreign_pid"
    foreign_pid=""
  done
  e2e_fail "the other X server did not start: $(cat "$E2E_WORK/foreign.log")"
}

# What a check that drove the other server would change: its top-level windows, its picture, its pointer.
foreign_state() {
  DISPLAY=$foreign xwininfo -root -children | grep -v '^xwininfo:'
  DISPLAY=$foreign import -window root rgb:- | md5sum
  DISPLAY=$foreign xdotool getmouselocation
}

# Runs an end-to-end check with DISPLAY naming the other server, watching that server for the program's window
# while it runs; sets code to the check's exit code. What a failing one keeps goes into this check's work
# folder, kept in turn if this check fails.
run_beside_foreign() {
  local check_pid
  kept_runs=$((kept_runs + 1))
  DISPLAY=$foreign VELMARIC_E2E_KEEP="$E2E_WORK/kept-$kept_runs" bash "$@" >"$E2E_WORK/check.log" 2>&1 &
  check_pid=$!
  while kill -0 "$check_pid" 2>/dev/null; do
    if DISPLAY=$foreign xdotool search --name '^Velmaric$' >/dev/null 2>&1; then
      kill "$check_pid" 2>/dev/null || true
      e2e_fail "the program's window showed on the other server $foreign"
    fi
    sleep 0.2
  done
  code=0
  wait "$check_pid" || code=$?
}

kept_runs=0
start_foreign
# A pointer place no check moves to, so that a check clicking on this server would leave a trace.
DISPLAY=$foreign xdotool mousemove 123 45
before=$(foreign_state)

run_beside_foreign "$checks/start_up_e2e.sh" "$program"
[ "$code" = 0 ] ||
  e2e_fail "the start-up check failed beside $foreign: $(cat "$E2E_WORK/check.log")"
grep -qx "start-up: ok" "$E2E_WORK/check.log" || e2e_fail "the start-up check did not finish: $(cat "$E2E_WORK/check.log")"

# An Xvfb that cannot start, as when the package is broken.
mkdir "$E2E_WORK/broken"
printf '#!/bin/sh\necho "cannot start" >&2\nexit 1\n' >"$E2E_WORK/broken/Xvfb"
chmod +x "$E2E_WORK/broken/Xvfb"
PATH="$E2E_WORK/broken:$PATH" run_beside_foreign "$checks/start_up_e2e.sh" "$program"
[ "$code" = 1 ] || e2e_fail "the check without its Xvfb ended with $code: $(cat "$E2E_WORK/check.log")"
grep -q "^FAIL: Xvfb did not start: cannot start" "$E2E_WORK/check.log" ||
  e2e_fail "the check without its Xvfb said: $(cat "$E2E_WORK/check.log")"

# A program that cannot reach the check's own server, which has just answered: the failure says so and
# shows the server's log.
printf '#!/bin/sh\necho "qt.qpa.xcb: could not connect to display $DISPLAY" >&2\nexit 1\n' >"$E2E_WORK/unconnected"
chmod +x "$E2E_WORK/unconnected"
run_beside_foreign "$checks/start_up_e2e.sh" "$E2E_WORK/unconnected"
[ "$code" = 1 ] || e2e_fail "the check of a program without a server ended with $code: $(cat "$E2E_WORK/check.log")"
grep -q "^FAIL: the program could not connect to the Xvfb on :[0-9]* that xdpyinfo had answered (the server still runs): qt.qpa.xcb: could not connect to display :[0-9]*$" "$E2E_WORK/check.log" &&
  grep -q "^Xvfb log:" "$E2E_WORK/check.log" ||
  e2e_fail "the check of a program without a server said: $(cat "$E2E_WORK/check.log")"

# The colour count on a picture of known pixels: two black, one blue, one almost black, the rest white.
convert -size 10x10 xc:white -fill black -draw 'point 1,1' -draw 'point 2,2' -fill 'rgb(0,0,255)' \
  -draw 'point 3,3' -fill 'rgb(0,0,1)' -draw 'point 4,4' "$E2E_WORK/known.png"
for expected in "rgb(0,0,0) 2" "rgb(255,255,255) 96" "rgb(0,0,255) 1" "rgb(0,0,1) 1" "rgb(239,239,239) 0"; do
  counted=$(e2e_count_colour "$E2E_WORK/known.png" 10x10+0+0 "${expected% *}")
  [ "$counted" = "${expected#* }" ] || e2e_fail "e2e_count_colour counted $counted of ${expected% *}, not ${expected#* }"
done

kill -0 "$foreign_pid" 2>/dev/null || e2e_fail "the other X server ended"
[ "$(foreign_state)" = "$before" ] || e2e_fail "the other X server changed: $before -> $(foreign_state)"
echo "library beside $foreign: ok"
