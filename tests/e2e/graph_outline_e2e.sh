#!/usr/bin/env bash
# The real program under Xvfb: the line that the results and statistics views draw around the graph area
# stands whole after a repaint of the whole window (a resize away and back) and after the view's own repaint.
# At 1280 x 1024 the graph area is (10, 10, 1114, 995) in client pixels, so the outline's right line is the
# column 1115 from row 10 to row 996 and its bottom line the row 996 from column 10 to column 1115; the
# client's rows lie 19 pixels lower on the screen, under the menu bar.
source "$(dirname "$0")/e2e_lib.sh"
program=$(realpath "${1:?usage: graph_outline_e2e.sh path/to/velmaric}")
menu_bar=19

# Fails the case unless both lines of the outline are black on the screen now.
expect_outline() {
  local name=$1 shot right bottom
  shot=$(e2e_settled_shot "$name" "the window of case $name") || exit 1
  right=$(e2e_count_colour "$shot" "1x987+1115+$((10 + menu_bar))" "rgb(0,0,0)")
  bottom=$(e2e_count_colour "$shot" "1106x1+10+$((996 + menu_bar))" "rgb(0,0,0)")
  [ "$right" = 987 ] && [ "$bottom" = 1106 ] || {
    echo "case $name: $right of 987 pixels of the right line and $bottom of 1106 of the bottom line are black" >&2
    return 1
  }
  echo "case $name: ok"
}

# Types a value into the dialog's edit box at x, y.
type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key ctrl+a
  xdotool type "$3"
}

e2e_start_display
failed=0

# " Processing Next Data " from the start-up panel, then a whole repaint; once more, which repaints only the
# graph area of the results view.
e2e_start_app "$program"
e2e_menu 85 2
e2e_repaint_whole results-resized >/dev/null
expect_outline results-whole || failed=1
e2e_menu 85 2
expect_outline results-again || failed=1
e2e_stop_app

# A statistical simulation of joint detection over whole pulses, counts 6 to 30 at five noise levels with two
# repeats, shown with the restoring error, then a whole repaint.
e2e_start_app "$program"
e2e_settings_item 1 3
e2e_settings_item 2 1
e2e_menu 85 7
e2e_wait_window "Create Series"
xdotool key Return
e2e_wait_window " Location Parameters"
type_into 779 448 5
type_into 591 474 2
xdotool key Return
e2e_wait_window "getPulseEstAsRepeats"
xdotool key Return
e2e_wait_window " Show Statistical Simulation parameters"
xdotool key Return
e2e_wait_gone " Show Statistical Simulation parameters"
e2e_repaint_whole statistics-resized >/dev/null
expect_outline statistics-whole || failed=1
e2e_stop_app

[ "$failed" = 0 ] || e2e_fail "the graph area's outline is not whole"
echo "graph outline: ok"
