#!/usr/bin/env bash
# The real program under Xvfb, its dialogs driven from the keyboard alone: in " New pulses... " a changed count
# and list, Tab to Cancel and Enter change nothing (the dialog opens again as it first did), while Enter in the
# list takes them; in " Create series... " Min 200 and Max 100 are refused and, once the box is closed, what
# is typed goes into Min, the field the box named.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: dialog_keys_e2e.sh path/to/velmaric}

# The open dialog of that title, as a picture of its own.
dialog_shot() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  import -window "$id" "$E2E_WORK/$2.png"
  echo "$E2E_WORK/$2.png"
}

differs() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != "0" ]
}

keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
}

e2e_start_display
e2e_start_app "$program"

# " New pulses... " opens on the count with its text selected.
e2e_menu 23 1
e2e_wait_window "List of Required Etalons"
first=$(dialog_shot "List of Required Etalons" first)
xdotool type 2
keys Tab ctrl+a
xdotool type 5,6
# Tab to OK, Tab to Cancel; Enter presses Cancel.
keys Tab Tab Return
e2e_wait_until sh -c '! xdotool search --onlyvisible --name "^List of Required Etalons\$" >/dev/null' ||
  e2e_fail "Enter on Cancel left the dialog open"
e2e_menu 23 1
e2e_wait_window "List of Required Etalons"
again=$(dialog_shot "List of Required Etalons" again)
differs "$first" "$again" && e2e_fail "Enter on Cancel changed the count or the list"

# The same typing with Enter in the list takes the new count and list: the dialog opens on them.
xdotool type 2
keys Tab ctrl+a
xdotool type 5,6
keys Return
e2e_wait_until sh -c '! xdotool search --onlyvisible --name "^List of Required Etalons\$" >/dev/null' ||
  e2e_fail "Enter in the list left the dialog open"
e2e_menu 23 1
e2e_wait_window "List of Required Etalons"
taken=$(dialog_shot "List of Required Etalons" taken)
differs "$first" "$taken" || e2e_fail "Enter in the list did not take the count and the list"
keys Escape
sleep 0.5

# " Create series... ": Min 200, Max 100, Enter in Max is refused in a box captioned as the dialog.
e2e_menu 23 2
e2e_wait_window "Create Series"
params=$(xdotool search --onlyvisible --name '^Create Series$' | head -1)
keys Tab
xdotool type 200
keys Tab
xdotool type 100
keys Return
box_over_params() {
  xdotool search --onlyvisible --name '^Create Series$' | grep -qvx "$params" &&
    xdotool search --onlyvisible --name '^Create Series$' | grep -qx "$params"
}
e2e_wait_until box_over_params || e2e_fail "no refusal of Min 200 with Max 100"
keys Return
e2e_wait_until sh -c "[ \"\$(xdotool search --onlyvisible --name '^Create Series\$' | wc -l)\" = 1 ]" ||
  e2e_fail "the refusal's box did not close"
# The focus is in Min with its text selected: 0 replaces 200 and is refused in turn, naming Min. Typed into
# Max it would make 1000, which the dialog takes, closing it.
xdotool type 0
keys Return
e2e_wait_until box_over_params || e2e_fail "what was typed after the refusal did not go into Min"
keys Return
sleep 0.5
keys Escape
e2e_wait_until sh -c '! xdotool search --onlyvisible --name "^Create Series\$" >/dev/null' ||
  e2e_fail "Escape left the dialog open"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "dialog keys: ok"
