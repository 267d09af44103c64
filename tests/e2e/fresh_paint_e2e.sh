#!/usr/bin/env bash
# The real program under Xvfb: after the steps of a case, the screen equals a whole repaint with erase. A
# resize repaints the window whole with erase, so a screenshot taken after the steps must equal one taken
# after the window was resized away and back. The near-white marks of the series-parameter panel's erase pen
# count as white in both. Cases: no steps (the check itself), a pulse count picked in the series-parameter
# panel, the panel's Tmin line dragged far down and back, and the lost-data clicks after a cut-off run.
source "$(dirname "$0")/e2e_lib.sh"
program=$(realpath "${1:?usage: fresh_paint_e2e.sh path/to/velmaric}")

# The panel's client y is 19 pixels above the screen's: the menu bar.
menu_bar=19

# A drag with the left button from the first point through the others, each "x,y" on the screen; the pointer
# first rests on the start, as a user's hover does before the press.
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
  sleep 0.5
}

# The picture with the panel's near-white as white.
whitened() {
  convert "$1" -fill white -opaque 'rgb(250,250,250)' "$2"
}

# Fails the case unless a screenshot now equals one after a resize away and back.
expect_fresh_paint() {
  local name=$1 window width height differing
  window=$(e2e_window)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  width=$WIDTH
  height=$HEIGHT
  whitened "$(e2e_shot "$name-steps")" "$E2E_WORK/$name-steps-white.png"
  xdotool windowsize "$window" 700 500
  sleep 0.8
  xdotool windowsize "$window" "$width" "$height"
  sleep 1.2
  whitened "$(e2e_shot "$name-resized")" "$E2E_WORK/$name-resized-white.png"
  differing=$(compare -metric AE "$E2E_WORK/$name-steps-white.png" "$E2E_WORK/$name-resized-white.png" null: 2>&1) ||
    true
  [ "$differing" = "0" ] || {
    echo "case $name: $differing pixels differ between the screen after the steps and a whole repaint" >&2
    return 1
  }
  echo "case $name: ok"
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

[ "$failed" = 0 ] || e2e_fail "the screen differs from a whole repaint"
echo "fresh paint: ok"
