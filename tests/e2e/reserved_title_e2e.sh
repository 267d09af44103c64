#!/usr/bin/env bash
# The real program under Xvfb on an 800 x 600 screen, where the button row of the start-up panel has no room
# for the title " reserved subsets 10 ": the title labels the reserved frames, standing over them under the
# buttons with no frame line across it, and the band between the etalon grid and the row of the tuple being
# composed stays empty. The client area is 800 x 581 under the menu bar (19 pixels): the grid ends at client
# row 151 and the row starts at 167; the title's cell takes the client rows 272 to 284 from column 13, and the
# frames start under it.
source "$(dirname "$0")/e2e_lib.sh"
program=$(realpath "${1:?usage: reserved_title_e2e.sh path/to/velmaric}")
menu_bar=19

e2e_start_display 800x600
e2e_start_app "$program"
shot=$(e2e_shot start-up)
band="619x15+13+$((152 + menu_bar))"
title="130x13+13+$((272 + menu_bar))"
[ "$(e2e_count_colour "$shot" "$band" "rgb(0,0,0)")" = 0 ] || e2e_fail "text between the etalon grid and the composed tuple's row"
[ "$(e2e_count_colour "$shot" "$title" "rgb(0,0,0)")" -gt 100 ] || e2e_fail "no title over the reserved frames"
[ "$(e2e_count_colour "$shot" "$title" "rgb(215,220,205)")" = 0 ] || e2e_fail "a reserved frame crosses the title"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "reserved title: ok"
