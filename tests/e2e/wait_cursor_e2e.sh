#!/usr/bin/env bash
# The real program under Xvfb, the cursor read from the server with XFixes: a statistical simulation started
# from the keyboard while the pointer rests on the menu bar shows the wait cursor wherever the pointer goes
# over the window (the menu bar, the graph area, a value list), one cursor in all three places, and the arrow
# there again once the run has ended.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: wait_cursor_e2e.sh path/to/velmaric}

# The theme's wait cursor is animated, and the server names none of its frames: shown still, the cursor
# keeps the name it was loaded by, so that one reading of it is the same as the next.
export XCURSOR_ANIM=0

# Where the pointer goes: the menu bar right of its titles, the graph area, the series-length list.
places=("menu bar" "graph area" "value list")
place_x=(600 600 1190)
place_y=(8 500 80)

result_dialog_shown() {
  xdotool search --onlyvisible --name '^ Show Statistical Simulation parameters$' >/dev/null 2>&1
}
# The run has begun: the statistics view it shows from its start has taken the subset panel's ground.
run_view_shown() {
  [ "$(e2e_pixel "$(e2e_shot run-view)" 600 980)" = "255,255,255" ]
}
# The run may have ended: its dialog is up, or the header lines the statistics view prints once the record
# is complete are on show (more than 200 of the 500 x 60 pixels at the graph area's top left not white).
run_over() {
  result_dialog_shown ||
    [ "$(e2e_count_colour "$(e2e_shot run-over)" 500x60+20+20 "rgb(255,255,255)")" -lt $((500 * 60 - 200)) ]
}

# Moves the pointer to place I and prints the cursor there once it stands in RELATION ("=" or "!=") to
# CURSOR, reading it for up to 5 seconds; when it never does, prints the last reading and returns 1.
read_cursor_at() {
  local i=$1 relation=$2 expected=$3 reading deadline=$((SECONDS + 5))
  xdotool mousemove "${place_x[$i]}" "${place_y[$i]}"
  until reading=$(e2e_cursor) && [ "$reading" "$relation" "$expected" ]; do
    [ -n "$reading" ] || exit 1
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$reading"
      return 1
    fi
    sleep 0.1
  done
  echo "$reading"
}

# The arrow over the three places: the cursor read over the menu bar before the run, in all three.
arrow_everywhere() {
  local when=$1 i reading
  for i in 0 1 2; do
    reading=$(read_cursor_at "$i" = "$arrow") ||
      e2e_fail "$when the cursor over the ${places[$i]} is \"$reading\", not the arrow \"$arrow\""
  done
}

# One run with that many repeats at each of 25 counts and five noise levels, on a fresh program: fails the
# check where the cursor is wrong, and returns 1 when the run may have ended before the three readings were
# made, which says only that this machine is fast for that grid.
wait_cursor_run() {
  local repeats=$1 i reading
  e2e_start_app "$program"
  # Joint detection and discrimination over a fixed number of whole pulses: the subset panel on show.
  e2e_settings_item 1 3
  e2e_settings_item 2 1
  arrow=$(read_cursor_at 0 != "") || e2e_fail "no cursor over the menu bar"
  arrow_everywhere "before the run"

  e2e_menu 85 7
  e2e_wait_window "Create Series"
  xdotool key Return
  e2e_wait_window " Location Parameters"
  e2e_type_into 779 448 5
  e2e_type_into 591 474 "$repeats"
  xdotool key Return
  e2e_wait_window "getPulseEstAsRepeats"
  # Enter on the summary box, the pointer resting on the menu bar: no pointer event starts the run.
  reading=$(read_cursor_at 0 = "$arrow") ||
    e2e_fail "under the summary box the cursor over the menu bar is \"$reading\", not the arrow \"$arrow\""
  xdotool key Return
  e2e_wait_until run_view_shown || e2e_fail "the run's statistics view never showed"

  waits=()
  for i in 0 1 2; do
    if ! reading=$(read_cursor_at "$i" != "$arrow"); then
      run_over && return 1
      e2e_fail "during the run the cursor over the ${places[$i]} is still the arrow \"$reading\""
    fi
    waits+=("$reading")
  done
  run_over && return 1
  [ "${waits[1]}" = "${waits[0]}" ] && [ "${waits[2]}" = "${waits[0]}" ] ||
    e2e_fail "during the run the cursors over the menu bar, the graph area and the value list differ:" \
      "\"${waits[0]}\", \"${waits[1]}\", \"${waits[2]}\""
  return 0
}

e2e_start_display
# The grid grows tenfold until its run lasts past the readings, up to the most repeats that ask no long-run
# question, then the most the dialog takes (the question answered OK by the same Enter): how fast the
# machine is changes only how many runs it takes, never the outcome.
seen_busy=""
for repeats in 100 1000 8000 65535; do
  if wait_cursor_run "$repeats"; then
    seen_busy=$repeats
    break
  fi
  echo "a run of $repeats repeats may have ended before the cursor was read; again with more"
  e2e_stop_app
done
[ -n "$seen_busy" ] || e2e_fail "even 65535 repeats ended before the cursor was read"
echo "the wait cursor \"${waits[0]}\" over the menu bar, the graph area and the value list, the arrow" \
  "\"$arrow\" before, with $seen_busy repeats"

# The run ends; a grid ten times one that ended too soon ends within this too.
deadline=$((SECONDS + 240))
until result_dialog_shown; do
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended during the run"
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the run did not end"
  sleep 0.5
done
xdotool key Return
result_dialog_gone() {
  ! result_dialog_shown
}
e2e_wait_until result_dialog_gone || e2e_fail "the dialog after the run stays"
arrow_everywhere "after the run"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "wait cursor: ok"
