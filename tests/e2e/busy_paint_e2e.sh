#!/usr/bin/env bash
# The real program under Xvfb while a statistical simulation holds the window: the click on Exit, the keys and
# the menu command given during the run are dropped, and the summary box that closed is painted over, the
# picture under it the window's own; the run ends in its statistics view and the program goes on.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: busy_paint_e2e.sh path/to/velmaric}

# Types a value into the dialog's edit box at x, y.
type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key ctrl+a
  xdotool type "$3"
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
  before=$(e2e_shot before)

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

  # A click on Exit, a key and File, Exit from the keyboard: none is taken, now or when the run ends.
  sleep 0.3
  result_dialog_shown && return 1
  e2e_click 1195 995
  xdotool key n
  e2e_menu 23 6

  # The run still goes on: the window has drawn its picture again where the box was, exactly as before the box.
  running=$(e2e_shot running)
  if result_dialog_shown || [ "$(e2e_pixel "$running" 600 980)" != "235,240,225" ]; then
    return 1
  fi
  return 0
}

e2e_start_display
# The grid grows tenfold until its run lasts past the inputs, up to the most repeats that ask no long-run
# question (25 counts x 5 levels x 8000 = 1,000,000 searches): how fast the machine is changes only how many
# runs it takes, never the outcome.
seen_busy=""
for repeats in 100 1000 8000; do
  if busy_run "$repeats"; then
    seen_busy=$repeats
    break
  fi
  echo "a run of $repeats repeats ended before the window could be seen busy; again with more"
  e2e_stop_app
done
[ -n "$seen_busy" ] || e2e_fail "even 8000 repeats ended before the window could be seen busy"
echo "busy window seen with $seen_busy repeats"
convert "$before" -crop "$box" +repage "$E2E_WORK/under-before.png"
convert "$running" -crop "$box" +repage "$E2E_WORK/under-running.png"
differing=$(compare -metric AE "$E2E_WORK/under-before.png" "$E2E_WORK/under-running.png" null: 2>&1 || true)
[ "$differing" = "0" ] || e2e_fail "$differing pixels under the closed summary differ from the window's picture"
[ "$(e2e_count_colour "$running" "$box" "rgb(239,239,239)")" = "0" ] || e2e_fail "the summary box is still on the screen"

# The run ends; a grid ten times one that ended too soon ends within this too.
deadline=$((SECONDS + 240))
until result_dialog_shown; do
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended during the run"
  [ "$SECONDS" -lt "$deadline" ] || break
  sleep 0.5
done
result_dialog_shown || e2e_fail "the run did not end"
sleep 0.3
xdotool key Return
# The statistics view took the graph area: the panel ground of the subset view is gone.
statistics_shown() {
  [ "$(e2e_pixel "$(e2e_shot statistics)" 600 980)" != "235,240,225" ]
}
e2e_wait_until statistics_shown || e2e_fail "no statistics view after the run"
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended after the run"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "busy paint: ok"
