#!/usr/bin/env bash
# The real program under Xvfb, driven as a user would: two pattern tuples composed in the subset panel and
# accepted, the processing shown in the results view, " Create series... " with a typed length, " Processing
# Same Data" on it, and the window saved as BMP and as PCX, both read back by ImageMagick and compared with
# the screen.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: pipeline_e2e.sh path/to/velmaric}

# " Snapshot..." into window.EXT, waiting until the file is there and the dialog has gone.
save_snapshot() {
  local ext=$1
  e2e_menu 23 5
  e2e_wait_window "Snapshot File Name"
  xdotool type "$E2E_WORK/window.$ext"
  xdotool key Return
  e2e_wait_until test -s "$E2E_WORK/window.$ext" || e2e_fail "no ${ext^^} written"
  e2e_wait_gone "Snapshot File Name"
}

e2e_start_display
e2e_start_app "$program"

# Subset panel: etalons a, c, e as the first tuple, k, l as the second; OK processes.
for cell in "73 99" "289 99" "500 99"; do e2e_click $cell; done
e2e_click 252 437
for cell in "73 210" "180 210"; do e2e_click $cell; done
e2e_click 252 437
e2e_click 1065 437
results_shown() {
  local shot
  shot=$(e2e_shot results)
  [ "$(e2e_count_colour "$shot" 880x250+20+340 "rgb(0,0,255)")" -gt 2000 ]
}
e2e_wait_until results_shown || e2e_fail "no observed series in the results view"

# " Create series... ": length 600 in the first dialog, the proposed structure in the second.
e2e_menu 23 2
e2e_wait_window "Create Series"
first_dialog=$(xdotool search --onlyvisible --name '^Create Series$' | head -1)
xdotool mousemove 640 373 click 1
xdotool key ctrl+a
xdotool type 600
e2e_click 732 544
# The structure dialog has the same title: wait for a window other than the first.
second_dialog_shown() {
  xdotool search --onlyvisible --name '^Create Series$' | grep -qvx "$first_dialog"
}
second_dialog_focused() {
  e2e_has_focus "Create Series" && [ "$(xdotool getwindowfocus)" != "$first_dialog" ]
}
e2e_wait_until second_dialog_shown || e2e_fail "no series-structure dialog"
e2e_wait_until second_dialog_focused || e2e_fail "the series-structure dialog did not take the focus"
e2e_click 584 554
# The list still picks 1200, which is no longer the applied length: its dot turns grey.
length_applied() {
  [ "$(e2e_pixel "$(e2e_shot created)" 1139 88)" = "163,163,163" ]
}
e2e_wait_until length_applied || e2e_fail "length 600 not applied"

e2e_menu 85 1

# The snapshot as BMP equals the client area on the screen; as PCX its bits mark the background exactly.
save_snapshot bmp
screen=$(e2e_settled_shot saved "the window after the save") || exit 1
save_snapshot pcx
size=$(identify -format "%wx%h" "$E2E_WORK/window.bmp")
height=${size#*x}
convert "$screen" -crop "${size}+0+$((1024 - height))" +repage "$E2E_WORK/client.png"
[ "$(compare -metric AE "$E2E_WORK/client.png" "$E2E_WORK/window.bmp" null: 2>&1)" = "0" ] ||
  e2e_fail "the BMP differs from the window"
# ImageMagick shows the PCX's background bits black whatever its palette, so the picture is compared negated.
convert "$E2E_WORK/client.png" -fill black +opaque white -colorspace gray "$E2E_WORK/background.png"
convert "$E2E_WORK/window.pcx" -colorspace gray -threshold 50% -negate "$E2E_WORK/pcx.png"
[ "$(compare -metric AE "$E2E_WORK/background.png" "$E2E_WORK/pcx.png" null: 2>&1)" = "0" ] ||
  e2e_fail "the PCX bits differ from the window's background"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "pipeline: ok"
