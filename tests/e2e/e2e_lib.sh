# Helpers for driving the real program under Xvfb: a private display, the program started on it, xdotool
# input and ImageMagick screenshots. Sourced by the end-to-end checks.
set -euo pipefail

# Whatever display the caller has (a desktop, another check's Xvfb) is never driven: until e2e_start_display
# has its own server, an X client finds none.
unset DISPLAY
E2E_WORK=$(mktemp -d /tmp/velmaric-e2e.XXXXXX)
# A sanitizer build reports what the desktop libraries keep until exit; only the program's own leaks count.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
E2E_APP_PID=""
E2E_XVFB_PID=""
E2E_APP_STARTS=0
# The longest a wait may take before the check fails naming what it waited for. A wait ends as soon as what
# it waits for is there, so the bound costs nothing on a fast machine and only has to cover a slow one.
E2E_WAIT_SECONDS=${E2E_WAIT_SECONDS:-30}

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Now in microseconds.
e2e_now() {
  echo "${EPOCHREALTIME//[!0-9]/}"
}

# A deadline that many seconds from now (E2E_WAIT_SECONDS without one), and whether it has passed.
e2e_deadline() {
  echo $(($(e2e_now) + ${1:-$E2E_WAIT_SECONDS} * 1000000))
}
e2e_past() {
  [ "$(e2e_now)" -gt "$1" ]
}

# With VELMARIC_E2E_WAITS set, every wait prints how long it took (from the start given), for finding the
# longest of a stage.
e2e_waited() {
  [ -n "${VELMARIC_E2E_WAITS:-}" ] || return 0
  local took=$(($(e2e_now) - $1))
  echo "waited $((took / 1000000)).$((took / 100000 % 10)) s for $2" >&2
}

# Ends a process this script started and waits until it has gone: up to 10 seconds after the request to end,
# then it is killed. A check that leaves while its server still goes down lets the next one start beside it.
e2e_end() {
  local pid=$1
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Ends the program and the server; a check that failed keeps its pictures, the program's logs (app.log of
# the last start, app-N.log of the earlier ones) and the server's in VELMARIC_E2E_KEEP, a folder the check owns
# and replaces (CTest names one in the build tree), or else in its work folder under /tmp, and says where.
# The exit code of the check, when not the status this is called with, is the argument.
e2e_cleanup() {
  local code=${1:-$?}
  if [ -n "$E2E_APP_PID" ]; then e2e_end "$E2E_APP_PID"; fi
  if [ -n "$E2E_XVFB_PID" ]; then e2e_end "$E2E_XVFB_PID"; fi
  if [ "$code" = 0 ]; then
    rm -rf "$E2E_WORK"
    [ -z "${VELMARIC_E2E_KEEP:-}" ] || rm -rf "$VELMARIC_E2E_KEEP"
    return 0
  fi
  local kept=$E2E_WORK
  if [ -n "${VELMARIC_E2E_KEEP:-}" ]; then
    rm -rf "$VELMARIC_E2E_KEEP"
    mkdir -p "$VELMARIC_E2E_KEEP" && cp -a "$E2E_WORK/." "$VELMARIC_E2E_KEEP" && rm -rf "$E2E_WORK" &&
      kept=$VELMARIC_E2E_KEEP
  fi
  echo "pictures and program log kept in $kept" >&2
}
trap e2e_cleanup EXIT

# Prints the display of the Xvfb of that pid once it takes connections, which it tells by writing the number
# into that file; fails when the server ends first or takes over 15 seconds.
e2e_xvfb_display() {
  local pid=$1 number_file=$2
  for _ in $(seq 150); do
    if grep -qx '[0-9][0-9]*' "$number_file"; then
      echo ":$(cat "$number_file")"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts an Xvfb of our own on a display it picks free itself, and fails when that server does not come up:
# a fixed number could name a server somebody else runs, and the checks would click on it. Without -noreset
# the server resets whenever its last client leaves (xdpyinfo here, each xdotool while the program starts)
# and drops a connection that comes in meanwhile: the program's, now and then. The screen is 1280 x 1024
# unless another size ("WIDTHxHEIGHT") is given.
e2e_start_display() {
  local number_file="$E2E_WORK/display-number" display screen=${1:-1280x1024}
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$number_file" >"$E2E_WORK/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  display=$(e2e_xvfb_display "$E2E_XVFB_PID" "$number_file") ||
    e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
  export DISPLAY=$display
  xdpyinfo >/dev/null 2>&1 || e2e_fail "Xvfb on $DISPLAY does not answer"
}

# Waits up to that many seconds until a top-level window whose title matches the pattern is shown; fails
# at once when the program has ended. (xdotool's own --sync would wait without end.)
e2e_wait_title() {
  local pattern=$1 start deadline
  start=$(e2e_now)
  deadline=$(e2e_deadline "$2")
  until xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do
    if [ -n "$E2E_APP_PID" ] && ! kill -0 "$E2E_APP_PID" 2>/dev/null; then return 1; fi
    e2e_past "$deadline" && return 1
    sleep 0.1
  done
  e2e_waited "$start" "a window titled $pattern"
}

# Starts the program and waits until its window is mapped and has painted. A program that cannot reach the
# server that has just answered xdpyinfo is a fault of the server or of the machine, not of the program: the
# failure says so and shows the server's log.
e2e_start_app() {
  local program=$1 server bare
  bare=$(e2e_screen_sum)
  E2E_APP_STARTS=$((E2E_APP_STARTS + 1))
  [ ! -e "$E2E_WORK/app.log" ] || mv "$E2E_WORK/app.log" "$E2E_WORK/app-$((E2E_APP_STARTS - 1)).log"
  (cd "$E2E_WORK" && exec "$program") >"$E2E_WORK/app.log" 2>&1 &
  E2E_APP_PID=$!
  if ! e2e_wait_title '^Velmaric$' 30; then
    if grep -q 'could not connect to display' "$E2E_WORK/app.log"; then
      server=$(kill -0 "$E2E_XVFB_PID" 2>/dev/null && echo "still runs" || echo "has ended")
      e2e_fail "the program could not connect to the Xvfb on $DISPLAY that xdpyinfo had answered (the server" \
        "$server): $(cat "$E2E_WORK/app.log")
Xvfb log: $(cat "$E2E_WORK/xvfb.log")"
    fi
    e2e_fail "no window: $(cat "$E2E_WORK/app.log")"
  fi
  e2e_settled_shot app-start "the window's first paint" "" "$bare" >/dev/null
}

# Settings, its submenu s (1-based), item n of that submenu, picked with the keys from the menu bar. The
# pauses pace the keys for the toolkit (a submenu opens on its own timer); what the pick changes is waited
# for by the step that looks at it.
e2e_settings_item() {
  e2e_click 158 10
  for _ in $(seq "$1"); do xdotool key Down; sleep 0.05; done
  xdotool key Right
  sleep 0.3
  for _ in $(seq $(($2 - 1))); do xdotool key Down; sleep 0.05; done
  xdotool key Return
  sleep 0.8
}

# Ends the program if it still runs and waits for it, so that another can start on the same display.
e2e_stop_app() {
  if [ -n "$E2E_APP_PID" ]; then
    e2e_end "$E2E_APP_PID"
    E2E_APP_PID=""
  fi
}

# The id of the program's top-level window.
e2e_window() {
  xdotool search --onlyvisible --name '^Velmaric$' | head -1
}

e2e_shot() {
  import -window root "$E2E_WORK/$1.png"
  echo "$E2E_WORK/$1.png"
}

# The screen as raw pixels in that file, and a sum of them with the rectangle "WxH+X+Y" left out if given.
e2e_screen_sum() {
  local file=${1:-$E2E_WORK/poll.ppm} left_out=${2:-}
  import -window root "$file"
  if [ -n "$left_out" ]; then
    convert "$file" -fill black -draw "rectangle $(e2e_corners "$left_out")" ppm:- | md5sum
  else
    md5sum <"$file"
  fi
}

# "WxH+X+Y" as the corners "X,Y X2,Y2" that ImageMagick's rectangle takes (both inclusive).
e2e_corners() {
  local size=${1%%+*} place=${1#*+}
  local w=${size%x*} h=${size#*x} x=${place%+*} y=${place#*+}
  echo "$x,$y $((x + w - 1)),$((y + h - 1))"
}

# Waits until the picture on the screen stops changing: three screenshots in a row, 0.1 s apart, alike (a
# rectangle "WxH+X+Y" given is left out, such as a dialog whose caret blinks); with a sum given, the picture
# must first differ from the one of that sum, so that a program yet to answer is not taken for one that has
# painted. Keeps the settled picture as NAME.png and prints its path; fails naming what it waited for.
e2e_settled_shot() {
  local name=$1 what=$2 left_out=${3:-} before=${4:-} start deadline sum last="" alike=0
  start=$(e2e_now)
  deadline=$(e2e_deadline)
  local poll=$E2E_WORK/$name.ppm
  while :; do
    sum=$(e2e_screen_sum "$poll" "$left_out")
    if [ -n "$before" ]; then
      [ "$sum" = "$before" ] || before=""
    elif [ "$sum" = "$last" ]; then
      alike=$((alike + 1))
      [ "$alike" -lt 2 ] || break
    else
      alike=0
    fi
    last=$sum
    e2e_past "$deadline" && e2e_fail "the picture did not settle within $E2E_WAIT_SECONDS s: $what" \
      "$([ -z "$before" ] || echo "(it never changed)")"
    sleep 0.1
  done
  convert "$poll" "$E2E_WORK/$name.png"
  rm -f "$poll"
  e2e_waited "$start" "a settled picture: $what"
  echo "$E2E_WORK/$name.png"
}

# The window resized away and back, which repaints it whole with erase: each time the window must answer
# the resize, its picture changing and then settling, before it goes on. The region of the small window is
# what tells that the program took the first resize (the screen around it is the server's). Keeps the
# settled picture after the resize back as NAME.png and prints its path; a rectangle given is left out.
e2e_repaint_whole() {
  local name=$1 left_out=${2:-} window width height region
  window=$(e2e_window)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  width=$WIDTH
  height=$HEIGHT
  region="700x500+$X+$Y"
  import -window root -crop "$region" +repage "$E2E_WORK/$name-unresized.ppm"
  xdotool windowsize "$window" 700 500
  e2e_wait_region_changed "$E2E_WORK/$name-unresized.ppm" "$region" "the window's repaint at 700 x 500"
  e2e_settled_shot "$name-small" "the window at 700 x 500" "$left_out" >/dev/null
  local small
  small=$(e2e_screen_sum "$E2E_WORK/$name-small.ppm" "$left_out")
  rm -f "$E2E_WORK/$name-unresized.ppm" "$E2E_WORK/$name-small.ppm"
  xdotool windowsize "$window" "$width" "$height"
  e2e_settled_shot "$name" "the window resized back to $width x $height" "$left_out" "$small"
}

# Waits until a region "WxH+X+Y" of the screen differs from that picture of it.
e2e_wait_region_changed() {
  local picture=$1 region=$2 what=$3 start deadline
  start=$(e2e_now)
  deadline=$(e2e_deadline)
  until [ "$(import -window root -crop "$region" +repage ppm:- | md5sum)" != "$(md5sum <"$picture")" ]; do
    e2e_past "$deadline" && e2e_fail "no change on the screen within $E2E_WAIT_SECONDS s: $what"
    sleep 0.1
  done
  e2e_waited "$start" "$what"
}

# The colour of a pixel of a picture as "r,g,b".
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# A left click at x, y on the screen. The pause paces the input for the toolkit (a menu title clicked opens
# its menu before the keys that follow); what the click changes is waited for by the step that looks at it.
e2e_click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.4
}

# Opens the menu whose title stands at x on the menu bar and picks the n-th item (1-based, separators are
# skipped by the keyboard).
e2e_menu() {
  local x=$1 n=$2
  e2e_click "$x" 10
  for _ in $(seq "$n"); do xdotool key Down; sleep 0.05; done
  xdotool key Return
  sleep 0.8
}

# Retries a check (a command that succeeds once the screen shows what it waits for) until it succeeds, so
# that a slow machine only takes longer; returns 1 after E2E_WAIT_SECONDS, saying what it waited for, and
# the caller says what that means.
e2e_wait_until() {
  local start deadline
  start=$(e2e_now)
  deadline=$(e2e_deadline)
  until "$@"; do
    if e2e_past "$deadline"; then
      echo "waited $E2E_WAIT_SECONDS s, in vain, for: $*" >&2
      return 1
    fi
    sleep 0.2
  done
  e2e_waited "$start" "$*"
}

# The ids of the shown top-level windows of that title.
e2e_windows_titled() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null
}

# Whether a shown window of that title has the input focus, so that keys typed now go to it.
e2e_has_focus() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  e2e_windows_titled "$1" | grep -qx "$focus"
}

# Waits until a top-level window of that title is shown (a dialog) and has the input focus.
e2e_wait_window() {
  e2e_wait_title "^$1\$" "$E2E_WAIT_SECONDS" || e2e_fail "no window \"$1\" within $E2E_WAIT_SECONDS s"
  e2e_wait_until e2e_has_focus "$1" || e2e_fail "the window \"$1\" did not take the input focus"
}

# Waits until no window of that title is shown.
e2e_wait_gone() {
  e2e_wait_until e2e_no_window "$1" || e2e_fail "the window \"$1\" stayed open"
}

e2e_no_window() {
  ! e2e_windows_titled "$1" >/dev/null
}

e2e_wait_exit() {
  local code=0 start deadline
  start=$(e2e_now)
  deadline=$(e2e_deadline)
  while kill -0 "$E2E_APP_PID" 2>/dev/null; do
    e2e_past "$deadline" && e2e_fail "the program did not end within $E2E_WAIT_SECONDS s"
    sleep 0.1
  done
  wait "$E2E_APP_PID" || code=$?
  # Waited for, its number is free: the cleanup must not signal whatever process takes it next.
  E2E_APP_PID=""
  e2e_waited "$start" "the program's end"
  return "$code"
}

# How many pixels of one colour a region ("WxH+X+Y") of a picture holds.
e2e_count_colour() {
  # The crop's difference from a plane of that colour is 0 exactly where a pixel has it, whatever the colour
  # (black and white included), so no recolouring can mistake one for the other.
  convert "$1" -crop "$2" +repage -alpha off \( +clone -fill "$3" -colorize 100 \) -compose difference \
    -composite -separate -evaluate-sequence max -threshold 0 -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Types a value into the edit box of a dialog at x, y on the screen, over what it held.
e2e_type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key ctrl+a
  xdotool type "$3"
}

# The cursor the server shows where the pointer is, as one line (tests/e2e/current_cursor.cpp, whose path
# the build gives in E2E_CURRENT_CURSOR): one cursor always prints the same line.
e2e_cursor() {
  [ -x "${E2E_CURRENT_CURSOR:-}" ] ||
    e2e_fail "no cursor reader: the tree builds e2e_current_cursor where pkg-config finds x11 and" \
      "xfixes (libx11-dev, libxfixes-dev)"
  "$E2E_CURRENT_CURSOR" || e2e_fail "the cursor could not be read on $DISPLAY"
}
