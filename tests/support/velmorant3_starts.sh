#!/bin/sh
# Starts the built game with a fresh per-user data folder and checks that it
# ends cleanly after making "velmorant3/debug/debug.txt" there.
exe="$1"
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
XDG_DATA_HOME="$home" VELMORANT3_NONINTERACTIVE=1 "$exe"
status=$?
if [ "$status" -ne 0 ]; then
  echo "velmorant3 ended with status $status"
  exit 1
fi
if [ ! -f "$home/velmorant3/debug/debug.txt" ]; then
  echo "velmorant3 made no velmorant3/debug/debug.txt"
  exit 1
fi
head -n 1 "$home/velmorant3/debug/debug.txt" | grep -q -- '- ----DEBUG FILE----$' || {
  echo "debug.txt does not start with its header line"
  exit 1
}
