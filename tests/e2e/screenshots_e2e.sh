#!/usr/bin/env bash
# scripts/screenshots.sh, run on the program into a folder of its own: it must go through every step of the
# README's run-through and write every picture the README shows, none of them blank. The pictures go into
# this check's work folder, kept when it fails, with what the script's own run keeps when that fails.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: screenshots_e2e.sh path/to/velmaric}
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$E2E_WORK/pictures
mkdir "$folder"

VELMARIC_E2E_KEEP="$E2E_WORK/script-run" "$root/scripts/screenshots.sh" "$program" "$folder" ||
  e2e_fail "scripts/screenshots.sh ended with $?"

# The pictures the README shows, by their names in docs/images/.
mapfile -t shown < <(grep -o 'docs/images/[A-Za-z0-9_-]*\.png' "$root/README.md" | sort -u)
[ "${#shown[@]}" -gt 0 ] || e2e_fail "the README shows no picture of docs/images/"
for path in "${shown[@]}"; do
  picture="$folder/$(basename "$path")"
  [ -s "$picture" ] || e2e_fail "no $(basename "$path") written"
  [ "$(identify -format '%m' "$picture")" = "PNG" ] || e2e_fail "$(basename "$path") is no PNG"
  # A blank picture (an empty screen, a window that was not there) holds a single colour.
  colours=$(identify -format '%k' "$picture")
  [ "$colours" -ge 2 ] || e2e_fail "$(basename "$path") is blank: $colours colour"
done
# And the script writes nothing the README does not show.
written=$(cd "$folder" && ls -1 ./*.png | wc -l)
[ "$written" = "${#shown[@]}" ] || e2e_fail "$written pictures written, the README shows ${#shown[@]}"
echo "screenshots: ${#shown[@]} pictures, none blank"
