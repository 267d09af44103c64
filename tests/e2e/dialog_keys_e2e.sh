#!/usr/bin/env bash
# The real program under Xvfb, its dialogs driven from the keyboard alone: in " New pulses... " a changed count
# and list, Tab to Cancel and Enter change nothing (the dialog opens again as it first did), while Enter in the
# list takes them; in " Create series... " Min 200 and Max 100 are refused and, once the box is closed, what
# is typed goes into Min, the field the box named.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: dialog_keys_e2e.sh path/to/velmaric}

# The open dialog of that title, as a picture of its own, once it has settled but for the caret of its edit
# box, which blinks about once a second: polled every 0.1 s until the pictures of the last 1.5 s are at most
# two, which are then laid over each other (the darker pixel of each), so the caret is in the picture
# whichever phase of its blink the dialog was in.
dialog_shot() {
  local id start deadline polls=0 sums=() times=() recent
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  start=$(e2e_now)
  deadline=$(e2e_deadline)
  while :; do
    import -window "$id" "$E2E_WORK/$2-$polls.ppm"
    sums+=("$(md5sum <"$E2E_WORK/$2-$polls.ppm")")
    times+=("$(e2e_now)")
    polls=$((polls + 1))
    if [ $((times[-1] - start)) -ge 1500000 ]; then
      recent=$(for i in "${!sums[@]}"; do
        [ $((times[-1] - times[i])) -gt 1500000 ] || echo "$i ${sums[i]}"
      done | sort -u -k2,2)
      [ "$(echo "$recent" | wc -l)" -gt 2 ] || break
    fi
    e2e_past "$deadline" && e2e_fail "the dialog \"$1\" did not settle within $E2E_WAIT_SECONDS s"
    sleep 0.1
  done
  # shellcheck disable=SC2046 # one file name per picture
  convert $(echo "$recent" | awk -v f="$E2E_WORK/$2" '{print f "-" $1 ".ppm"}') -evaluate-sequence min \
    "$E2E_WORK/$2.png"
  rm -f "$E2E_WORK/$2"-*.ppm
  e2e_waited "$start" "the dialog \"$1\" settled"
  echo "$E2E_WORK/$2.png"
}

differs() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != "0" ]
}

# The pause between keys lets the toolkit move the focus before the next key comes.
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
first=$(dialog_shot "List of Required Etalons" first) || exit 1
xdotool type 2
keys Tab ctrl+a
xdotool type 5,6
# Tab to OK, Tab to Cancel; Enter presses Cancel.
keys Tab Tab Return
e2e_wait_gone "List of Required Etalons"
e2e_menu 23 1
e2e_wait_window "List of Required Etalons"
again=$(dialog_shot "List of Required Etalons" again) || exit 1
differs "$first" "$again" && e2e_fail "Enter on Cancel changed the count or the list"

# The same typing with Enter in the list takes the new count and list: the dialog opens on them.
xdotool type 2
keys Tab ctrl+a
xdotool type 5,6
keys Return
e2e_wait_gone "List of Required Etalons"
e2e_menu 23 1
e2e_wait_window "List of Required Etalons"
taken=$(dialog_shot "List of Required Etalons" taken) || exit 1
differs "$first" "$taken" || e2e_fail "Enter in the list did not take the count and the list"
keys Escape
e2e_wait_gone "List of Required Etalons"

# " Create series... ": Min 200, Max 100, Enter in Max is refused in a box captioned as the dialog.
e2e_menu 23 2
e2e_wait_window "Create Series"
params=$(xdotool search --onlyvisible --name '^Create Series$' | head -1)
keys Tab
xdotool type 200
keys Tab
xdotool type 100
keys Return
# The refusal's box shown over the dialog, with the focus, so that the next key goes to it.
box_over_params() {
  xdotool search --onlyvisible --name '^Create Series$' | grep -qvx "$params" &&
    xdotool search --onlyvisible --name '^Create Series$' | grep -qx "$params" &&
    e2e_has_focus "Create Series" && [ "$(xdotool getwindowfocus)" != "$params" ]
}
params_alone() {
  [ "$(e2e_windows_titled "Create Series")" = "$params" ]
}
e2e_wait_until box_over_params || e2e_fail "no refusal of Min 200 with Max 100"
keys Return
e2e_wait_until params_alone || e2e_fail "the refusal's box did not close"
# The focus is in Min with its text selected: 0 replaces 200 and is refused in turn, naming Min. Typed into
# Max it would make 1000, which the dialog takes, closing it.
xdotool type 0
keys Return
e2e_wait_until box_over_params || e2e_fail "what was typed after the refusal did not go into Min"
keys Return
e2e_wait_until params_alone || e2e_fail "the second refusal's box did not close"
keys Escape
e2e_wait_gone "Create Series"

e2e_menu 23 6
e2e_wait_exit || e2e_fail "exit code $?"
echo "dialog keys: ok"
