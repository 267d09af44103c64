#!/usr/bin/env bash
# The real program under Xvfb: what the window shows after a change is what a click there does. A length
# picked while the start-up panel waits and then made by the panel's Cancel is marked applied; a task chosen
# from the Settings menu redraws the subset panel with its own buttons; processing from the menu shows the
# results view's Restart and Unselect All; a cut-off series type shows the lost-data list with its caption.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: window_repaints_e2e.sh path/to/velmaric}

e2e_start_display
e2e_start_app "$program"

# Length 200 stops at the panel; its Cancel makes a series of 200; 200 again marks it black.
e2e_click 1139 52
e2e_click 967 437
e2e_click 1139 52
length_marked() {
  [ "$(e2e_pixel "$(e2e_shot length)" 1139 52)" = "0,0,0" ]
}
e2e_wait_until length_marked || e2e_fail "length 200 not marked applied: $(e2e_pixel "$E2E_WORK/length.png" 1139 52)"

# Joint detection: the panel without reserved subsets, whose frames are drawn in (215,220,205).
e2e_settings_item 1 3
no_reserved_frames() {
  [ "$(e2e_count_colour "$(e2e_shot joint)" 1080x520+15+455 "rgb(215,220,205)")" = "0" ]
}
e2e_wait_until no_reserved_frames || e2e_fail "the tuple panel stays after the task change"

# " Processing Next Data ": the results view with Restart and Unselect All above Next.
e2e_menu 85 2
column_buttons() {
  [ "$(e2e_count_colour "$(e2e_shot processed)" 150x80+1122+850 "rgb(192,192,192)")" -gt 5000 ]
}
e2e_wait_until column_buttons || e2e_fail "no Restart and Unselect All in the results view"

# " Fixed Number of Cutoffs Pulses": the lost-data list, caption and items in black.
e2e_settings_item 2 3
lost_data_list() {
  [ "$(e2e_count_colour "$(e2e_shot cutoff)" 150x90+1125+185 "rgb(0,0,0)")" -gt 200 ]
}
e2e_wait_until lost_data_list || e2e_fail "no lost-data list after a cut-off series type"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "window repaints: ok"
