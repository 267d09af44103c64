#!/usr/bin/env bash
# scripts/screenshots.sh, run on the program into a folder of its own: it must go through every step of the
# README's run-through and write every picture the README shows, none of them blank.
set -euo pipefail
program=${1:?usage: screenshots_e2e.sh path/to/velmaric}
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d /tmp/velmaric-screenshots.XXXXXX)
trap 'rm -rf "$folder"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$root/scripts/screenshots.sh" "$program" "$folder" || fail "scripts/screenshots.sh ended with $?"

# The pictures the README shows, by their names in docs/images/.
mapfile -t shown < <(grep -o 'docs/images/[A-Za-z0-9_-]*\.png' "$root/README.md" | sort -u)
[ "${#shown[@]}" -gt 0 ] || fail "the README shows no picture of docs/images/"
for path in "${shown[@]}"; do
  picture="$folder/$(basename "$path")"
  [ -s "$picture" ] || fail "no $(basename "$path") written"
  [ "$(identify -format '%m' "$picture")" = "PNG" ] || fail "$(basename "$path") is no PNG"
  # A blank picture (an empty screen, a window that was not there) holds a single colour.
  colours=$(identify -format '%k' "$picture")
  [ "$colours" -ge 2 ] || fail "$(basename "$path") is blank: $colours colour"
done
# And the script writes nothing the README does not show.
written=$(cd "$folder" && ls -1 ./*.png | wc -l)
[ "$written" = "${#shown[@]}" ] || fail "$written pictures written, the README shows ${#shown[@]}"
echo "screenshots: ${#shown[@]} pictures, none blank"
