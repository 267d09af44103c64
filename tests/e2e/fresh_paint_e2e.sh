#!/usr/bin/env bash
# The real program under Xvfb: after the steps of a case, the screen equals a whole repaint with erase. A
# resize repaints the window whole with erase, so a screenshot taken after the steps must equal one taken
# after the window was resized away and back. The near-white marks of the series-parameter panel's erase pen
# count as white in both. Cases: no steps (the check itself), a pulse count picked in the series-parameter
# panel, the panel's Tmin line dragged far down and back, the lost-data clicks after a cut-off run, and two
# taken while a statistical simulation holds the window: with the error measure's dialog open after a run
# (the dialog's own rectangle left out), and in the middle of a long run that follows it.
source "$(dirname "$0")/e2e_lib.sh"
program=$(realpath "${1:?usage: fresh_paint_e2e.sh path/to/velmaric}")

# The panel's client y is 19 pixels above the screen's: the menu bar.
menu_bar=19

# A drag with the left button from the first point through the others, each "x,y" on the screen; the pointer
# first rests on the start, as a user's hover does before the press. The pauses keep the press, each move
# and the release apart, as the toolkit would see a hand's; the case waits for the picture afterwards.
drag() {
  local start=$1
  shift
  xdotool mousemove "${start%,*}" "${start#*,}"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  for point in "$@"; do
    xdotool mousemove "${point%,*}" "${point#*,}"
    sleep 0.2
  done
  xdotool mouseup 1
}

# The picture with the panel's near-white as white.
whitened() {
  convert "$1" -fill white -opaque 'rgb(250,250,250)' "$2"
}

# Fails the case unless a screenshot now equals one after a resize away and back; a rectangle given as
# "WxH+X+Y" (a dialog open over the window) is left out of both.
expect_fresh_paint() {
  local name=$1 left_out=${2:-} steps resized differing
  steps=$(e2e_settled_shot "$name-steps" "the screen after the steps of case $name" "$left_out") || exit 1
  resized=$(e2e_repaint_whole "$name-resized" "$left_out") || exit 1
  whitened "$steps" "$E2E_WORK/$name-steps-white.png"
  whitened "$resized" "$E2E_WORK/$name-resized-white.png"
  if [ -n "$left_out" ]; then
    for picture in "$E2E_WORK/$name-steps-white.png" "$E2E_WORK/$name-resized-white.png"; do
      convert "$picture" -fill black -draw "rectangle $(e2e_corners "$left_out")" "$picture"
    done
  fi
  differing=$(compare -metric AE "$E2E_WORK/$name-steps-white.png" "$E2E_WORK/$name-resized-white.png" null: 2>&1) ||
    true
  [ "$differing" = "0" ] || {
    echo "case $name: $differing pixels differ between the screen after the steps and a whole repaint" >&2
    return 1
  }
  echo "case $name: ok"
}

# The geometry "WxH+X+Y" of the shown top-level window of that title, its frame included.
window_rectangle() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

# Types a value into the edit box of the open dialog at x, y on the screen.
type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key ctrl+a
  xdotool type "$3"
}

measure_dialog_shown() {
  xdotool search --onlyvisible --name '^ Show Statistical Simulation parameters$' >/dev/null 2>&1
}

# " Statistical Simulation" with the series as it is and the noise grid, the counts 6 to 30 and the repeats
# given, the summary accepted (its OK, also where it asks whether to start a long run). The fields of " Location Parameters" on the screen: initial level (779,422),
# steps (779,448), increment (779,474), repeats (591,474).
simulate() {
  e2e_menu 85 7
  e2e_wait_window "Create Series"
  xdotool key Return
  e2e_wait_window " Location Parameters"
  type_into 779 422 "$1"
  type_into 779 448 "$2"
  type_into 779 474 "$3"
  type_into 591 474 "$4"
  xdotool key Return
  e2e_wait_window "getPulseEstAsRepeats"
  xdotool key Return
  e2e_wait_gone "getPulseEstAsRepeats"
}

e2e_start_display
failed=0

# The check itself: with no steps the two screenshots agree.
e2e_start_app "$program"
expect_fresh_paint no-steps || failed=1
e2e_stop_app

# After a run, File > " View series parameters...", and count 8 picked on the axis (client x 508, y 906).
e2e_start_app "$program"
e2e_menu 85 2
e2e_menu 23 3
e2e_click 508 $((906 + menu_bar))
expect_fresh_paint pulse-count || failed=1
e2e_stop_app

# The same panel with count 10 (client x 559), whose Tmin line runs from (444,280) to (573,154): the line's
# middle dragged far down and back.
e2e_start_app "$program"
e2e_menu 85 2
e2e_menu 23 3
e2e_click 559 $((906 + menu_bar))
y=$((217 + menu_bar))
drag "508,$y" "508,$((y + 10))" "508,$((y + 30))" "508,$((y + 60))" "508,$((y + 90))" "508,$((y + 60))" \
  "508,$((y + 30))" "508,$y"
expect_fresh_paint tmin-drag || failed=1
e2e_stop_app

# Joint detection, a cut-off series type, " Processing Next Data ", Restart, then lost data 50 and 0 in the
# lost-data list (screen positions).
e2e_start_app "$program"
e2e_settings_item 1 3
e2e_settings_item 2 3
e2e_menu 85 2
e2e_click 1197 871
e2e_click 1140 257
e2e_click 1140 221
expect_fresh_paint lost-data || failed=1
e2e_stop_app

# Joint detection of a fixed number of whole pulses, " Processing Next Data ", then a simulation of ten
# repeats at five noise levels from 0 by 10: the window under the error measure's dialog that follows.
e2e_start_app "$program"
e2e_settings_item 1 3
e2e_settings_item 2 1
e2e_menu 85 2
simulate 0 5 10 10
e2e_wait_window " Show Statistical Simulation parameters"
expect_fresh_paint measure-dialog "$(window_rectangle ' Show Statistical Simulation parameters')" || failed=1
# The restoring error chosen, then the default grid with the most repeats the dialog takes: the window in
# the middle of that run, while the statistics of the first run were on show when it began. Its 47,512,875
# searches (25 counts x 29 levels x 65535) last far longer than the pictures on any machine: minutes where
# the grid with 1000 repeats ends within the seconds of the pictures. The run is ended with the program.
xdotool key Return
e2e_wait_gone " Show Statistical Simulation parameters"
simulate 0 29 5 65535
measure_dialog_shown && e2e_fail "the long run ended within seconds"
expect_fresh_paint during-run || failed=1
measure_dialog_shown && e2e_fail "the long run ended before its pictures were taken"
e2e_stop_app

[ "$failed" = 0 ] || e2e_fail "the screen differs from a whole repaint"
echo "fresh paint: ok"
