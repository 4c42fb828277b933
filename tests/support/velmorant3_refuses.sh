#!/bin/sh
# The built game refuses to start, with status 1, where it cannot run: on a
# display nobody serves (a leftover first-run marker stays for the next
# start), and with neither XDG_DATA_HOME nor HOME (nothing is written, never
# a "velmorant3" folder at the root).
exe="$1"
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/velmorant3"
: >"$home/velmorant3/firstruncrash.txt"
DISPLAY=:4999 WAYLAND_DISPLAY= XDG_DATA_HOME="$home" VELMORANT3_NONINTERACTIVE=1 "$exe" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || { echo "without a display velmorant3 ended with $status, not 1"; exit 1; }
[ -e "$home/velmorant3/firstruncrash.txt" ] || { echo "the first-run marker went"; exit 1; }

work="$home/work"
mkdir "$work"
out=$(cd "$work" && env -u HOME -u XDG_DATA_HOME VELMORANT3_NONINTERACTIVE=1 "$exe" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "without data folders velmorant3 ended with $status, not 1"; exit 1; }
echo "$out" | grep -q "neither XDG_DATA_HOME nor HOME is set" || { echo "it did not say why: $out"; exit 1; }
[ -z "$(ls -A "$work")" ] || { echo "it wrote into the working folder"; exit 1; }
[ ! -e /velmorant3 ] || { echo "it made /velmorant3"; exit 1; }
