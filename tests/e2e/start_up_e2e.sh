#!/usr/bin/env bash
# The real program under Xvfb: the maximised window shows the subset-selection panel at start-up, and
# " Exit" of the File menu ends it with exit code 0.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: start_up_e2e.sh path/to/velmaric}

e2e_start_display
e2e_start_app "$program"
shot=$(e2e_shot start-up)
geometry=$(xdotool getwindowgeometry "$(e2e_window)" | awk '/Geometry/ {print $2}')
width=${geometry%x*}
[ "$width" -ge 1200 ] || e2e_fail "the window is not maximised: $geometry"
# The panel ground below the reserved subsets, the white of the value-list column, the Exit picture's grey.
[ "$(e2e_pixel "$shot" 600 980)" = "235,240,225" ] || e2e_fail "no panel ground: $(e2e_pixel "$shot" 600 980)"
[ "$(e2e_pixel "$shot" 1200 600)" = "255,255,255" ] || e2e_fail "value-list column not white"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "start-up: ok"
