#!/usr/bin/env bash
# Takes the pictures of the README's first run-through: starts the program under an Xvfb of its own at
# 1280x1024, drives it with xdotool through the steps and writes one PNG per step, cropped to what the step
# shows, into FOLDER.
#   scripts/screenshots.sh [PROGRAM [FOLDER]]
# PROGRAM defaults to the Release program of scripts/run.sh (build-release/app/velmaric, built here as
# run.sh builds it), FOLDER to docs/images/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
folder=${2:-$root/docs/images}
if [ -z "$program" ]; then
  "$root/scripts/install-dependencies.sh"
  cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMARIC_BENCHMARKS=OFF
  cmake --build "$root/build-release" --target velmaric
  program=$root/build-release/app/velmaric
fi
[ -x "$program" ] || { echo "scripts/screenshots.sh: no program at $program" >&2; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

source "$root/tests/e2e/e2e_lib.sh"
export QT_QPA_PLATFORM=xcb

# The client area: everything under the menu bar.
client="1280x1005+0+19"

# Writes the screen, or the part of it that geometry WxH+X+Y names, as FOLDER/NAME.png.
picture() {
  local name=$1 geometry=${2:-1280x1024+0+0} shot
  shot=$(e2e_shot "$name")
  convert "$shot" -crop "$geometry" +repage -strip "$folder/$name.png"
  echo "$folder/$name.png"
}

# The geometry WxH+X+Y of the shown window of that title (without a window manager it has no frame).
window_geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool search --onlyvisible --name "^$1\$" getwindowgeometry --shell | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

# A click at dx, dy inside the shown window of that title.
click_in() {
  local geometry x y
  geometry=$(window_geometry "$1")
  x=${geometry#*+}
  y=${x#*+}
  x=${x%+*}
  e2e_click $((x + $2)) $((y + $3))
}

# Replaces the text of the edit box at dx, dy of that window.
type_in() {
  click_in "$1" "$2" "$3"
  xdotool key ctrl+a
  xdotool type "$4"
}

# True once the screen shows at least that many pixels of one colour in a region.
shows_colour() {
  [ "$(e2e_count_colour "$(e2e_shot check)" "$1" "$2")" -gt "$3" ]
}

lacks_colour() {
  [ "$(e2e_count_colour "$(e2e_shot check)" "$1" "$2")" = "0" ]
}

e2e_start_display
e2e_start_app "$program"

# 1. A series made and processed: Settings, Select Task Type, " Joint Detection and Discrimination"; Select
# Series Type, " Fixed Number of Cutoffs Pulses"; Processing, " Processing Next Data "; then 25 in the
# lost-data list, which cuts 25 % of each pulse's energy off and makes and processes the next series.
e2e_settings_item 1 3
e2e_settings_item 2 3
e2e_menu 85 2
e2e_click 1139 238
# The observed series is blue in the second graph.
e2e_wait_until shows_colour 880x250+20+340 "rgb(0,0,255)" 2000 || e2e_fail "no results view"
sleep 0.5
picture results "$client"
# 2. Reading it: the header lines above the graphs and the texts under them.
picture results-header 900x56+10+19
picture results-texts 900x72+10+878

# 3. Two pattern tuples composed and recognised: Settings, Select Series Type, " Unfixed Number of Whole
# Pulses Tuples ", then Select Task Type, " Recognition" (the task item reads the series type in force);
# File, " Select set of pulses" opens the subset panel. Etalons a, c and e, then " Accept "; k and l, then
# " Accept "; " OK " makes a series of the last tuple and recognises it.
e2e_settings_item 2 6
e2e_settings_item 1 2
e2e_menu 23 4
# The panel ground (235,240,225) under the reserved subsets.
e2e_wait_until shows_colour 1000x400+20+560 "rgb(235,240,225)" 100000 || e2e_fail "no subset panel"
for cell in "73 99" "289 99" "500 99"; do e2e_click $cell; done
e2e_click 252 437
for cell in "73 210" "180 210"; do e2e_click $cell; done
picture subset-panel 1114x560+0+19
e2e_click 252 437
e2e_click 1065 437
e2e_wait_until shows_colour 880x250+20+340 "rgb(0,0,255)" 2000 || e2e_fail "no tuple recognition result"
sleep 0.5
picture tuple-results "$client"

# 4. A small simulation: Processing, " Statistical Simulation"; the series as it is ("Create Series"); pulse
# counts 6 to 30 in steps of 6, 13 noise levels from 0 in steps of 25, 40 repeats (" Location Parameters");
# the summary; then the recognition error with its bounds, componentwise.
e2e_menu 85 7
e2e_wait_window "Create Series"
xdotool key Return
e2e_wait_window " Location Parameters"
type_in " Location Parameters" 141 42 6
type_in " Location Parameters" 328 68 13
type_in " Location Parameters" 328 94 25
type_in " Location Parameters" 139 94 40
sleep 0.3
picture location-dialog "$(window_geometry " Location Parameters")"
xdotool key Return
e2e_wait_window "getPulseEstAsRepeats"
picture summary "$(window_geometry getPulseEstAsRepeats)"
xdotool key Return
e2e_wait_title '^Show Statistical Simulation$' 120 || e2e_fail "the simulation did not end"
sleep 0.3
click_in "Show Statistical Simulation" 26 68
picture statistics-dialog "$(window_geometry "Show Statistical Simulation")"
xdotool key Return
# The statistics view has taken the graph area: the blue of the observed series is gone.
e2e_wait_until lacks_colour 880x250+20+340 "rgb(0,0,255)" || e2e_fail "no statistics view"
sleep 0.5
picture statistics "$client"

# 5. The picture saved: File, " Save image as...", a name ending in .bmp.
e2e_menu 23 5
e2e_wait_window "Snapshot File Name"
xdotool type window.bmp
sleep 0.5
picture save-dialog "$(window_geometry "Snapshot File Name")"
xdotool key Return
e2e_wait_until test -s "$E2E_WORK/window.bmp" || e2e_fail "no window.bmp written"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
