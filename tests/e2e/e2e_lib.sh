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

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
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

e2e_cleanup() {
  if [ -n "$E2E_APP_PID" ]; then e2e_end "$E2E_APP_PID"; fi
  if [ -n "$E2E_XVFB_PID" ]; then e2e_end "$E2E_XVFB_PID"; fi
  rm -rf "$E2E_WORK"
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
  local pattern=$1 seconds=$2 deadline=$((SECONDS + $2))
  until xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do
    if [ -n "$E2E_APP_PID" ] && ! kill -0 "$E2E_APP_PID" 2>/dev/null; then return 1; fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Starts the program and waits until its window is mapped and has painted. A program that cannot reach the
# server that has just answered xdpyinfo is a fault of the server or of the machine, not of the program: the
# failure says so and shows the server's log.
e2e_start_app() {
  local program=$1 server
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
  sleep 1.5
}

# Settings, its submenu s (1-based), item n of that submenu, picked with the keys from the menu bar.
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

# The colour of a pixel of a picture as "r,g,b".
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# A left click at x, y on the screen, with the time the program takes to answer it.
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

# Retries a check (a command that succeeds once the screen shows what it waits for) for up to 15 seconds, so
# that a slow machine only takes longer.
e2e_wait_until() {
  for _ in $(seq 30); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

# Waits until a top-level window of that title is shown (a dialog), for up to 15 seconds.
e2e_wait_window() {
  e2e_wait_title "^$1\$" 15 || e2e_fail "no window \"$1\""
  sleep 0.3
}

e2e_wait_exit() {
  local code=0
  for _ in $(seq 150); do
    if ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
      wait "$E2E_APP_PID" || code=$?
      # Waited for, its number is free: the cleanup must not signal whatever process takes it next.
      E2E_APP_PID=""
      return "$code"
    fi
    sleep 0.1
  done
  e2e_fail "the program did not end"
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
