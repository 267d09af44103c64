#!/usr/bin/env bash
# The real program under Xvfb while a statistical simulation holds the window: the click on Exit, the keys and
# the menu command given during the run are dropped, and the summary box that closed is painted over by the
# view the run shows from its start, the statistics view with its graph area empty until the run ends; the
# run ends in that view with its curves and the program goes on.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: busy_paint_e2e.sh path/to/velmaric}

# Types a value into the dialog's edit box at x, y.
type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key ctrl+a
  xdotool type "$3"
}
# Whether a picture shows the header lines of the statistics view at the graph area's top left: more than 200
# of the 500 x 60 pixels there are not white.
statistics_printed() {
  [ "$(e2e_count_colour "$1" 500x60+20+20 "rgb(255,255,255)")" -lt $((500 * 60 - 200)) ]
}
result_dialog_shown() {
  xdotool search --onlyvisible --name '^ Show Statistical Simulation parameters$' >/dev/null 2>&1
}

# One run of the check with a grid of that many repeats, on a fresh program: fails the check where the window
# misbehaves, and returns 1 when the run ended before the window could be seen busy, which says only that this
# machine is fast for that grid.
busy_run() {
  local repeats=$1
  e2e_start_app "$program"

  # Joint detection and discrimination over a fixed number of whole pulses.
  e2e_settings_item 1 3
  e2e_settings_item 2 1
  before=$(e2e_settled_shot before "the subset panel of joint detection") || exit 1

  # " Statistical Simulation": the series as it is; counts 6 to 30 at five noise levels, that many repeats.
  e2e_menu 85 7
  e2e_wait_window "Create Series"
  xdotool key Return
  e2e_wait_window " Location Parameters"
  type_into 779 448 5
  type_into 591 474 "$repeats"
  xdotool key Return
  e2e_wait_window "getPulseEstAsRepeats"
  eval "$(xdotool search --onlyvisible --name '^getPulseEstAsRepeats$' getwindowgeometry --shell | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  box="${WIDTH}x${HEIGHT}+${X}+${Y}"
  summary=$(e2e_shot summary)
  [ "$(e2e_count_colour "$summary" "$box" "rgb(239,239,239)")" -gt 20000 ] || e2e_fail "no summary box at $box"
  xdotool key Return
  e2e_wait_gone "getPulseEstAsRepeats"

  # A click on Exit, a key and File, Exit from the keyboard: none is taken, now or when the run ends.
  result_dialog_shown && return 1
  e2e_click 1195 995
  xdotool key n
  e2e_menu 23 6

  # The run still goes on: the window shows the statistics view without the header lines it prints once the
  # record is complete (the dialog that follows the run may not be mapped yet).
  running=$(e2e_settled_shot running "the window after the inputs during the run") || exit 1
  if result_dialog_shown || statistics_printed "$running"; then
    return 1
  fi
  return 0
}

e2e_start_display
# The grid grows tenfold until its run lasts past the inputs, up to the most repeats that ask no long-run
# question (25 counts x 5 levels x 8000 = 1,000,000 searches), then the most the dialog takes (8,191,875
# searches, the question answered OK): how fast the machine is changes only how many runs it takes, never
# the outcome.
seen_busy=""
for repeats in 100 1000 8000 65535; do
  if busy_run "$repeats"; then
    seen_busy=$repeats
    break
  fi
  echo "a run of $repeats repeats ended before the window could be seen busy; again with more"
  e2e_stop_app
done
[ -n "$seen_busy" ] || e2e_fail "even 65535 repeats ended before the window could be seen busy"
echo "busy window seen with $seen_busy repeats"
# Before the run the subset panel's ground filled the graph area; under the closed summary, which lies in the
# graph area, the empty graph area of the statistics view is white to the last pixel.
[ "$(e2e_pixel "$before" 600 980)" = "235,240,225" ] || e2e_fail "no subset panel before the run"
box_pixels=$((${box%%x*} * $(echo "$box" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/')))
white=$(e2e_count_colour "$running" "$box" "rgb(255,255,255)")
[ "$white" = "$box_pixels" ] || e2e_fail "$((box_pixels - white)) pixels under the closed summary are not the empty graph area"
[ "$(e2e_pixel "$running" 600 980)" = "255,255,255" ] || e2e_fail "the subset panel is still on show during the run"

# The run ends; a grid ten times one that ended too soon ends within this too.
deadline=$((SECONDS + 240))
until result_dialog_shown; do
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended during the run"
  [ "$SECONDS" -lt "$deadline" ] || break
  sleep 0.5
done
result_dialog_shown || e2e_fail "the run did not end within 240 s"
e2e_wait_window " Show Statistical Simulation parameters"
xdotool key Return
# The statistics view shows the run.
statistics_shown() {
  statistics_printed "$(e2e_shot statistics)"
}
e2e_wait_until statistics_shown || e2e_fail "no statistics view after the run"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after the run"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "busy paint: ok"
