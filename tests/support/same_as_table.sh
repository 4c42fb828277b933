#!/bin/sh
# Runs a program and checks that it ends well and prints exactly the table
# checked in (written by the 64-bit build): a 32-bit build that printed
# other figures would not replay the same game.
program="$1"
table="$2"
shift 2
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
"$program" "$@" >"$out"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status"
  exit 1
fi
if ! cmp -s "$table" "$out"; then
  echo "the figures differ from $table (lines above: < table, > this build):"
  diff "$table" "$out" | head -40
  exit 1
fi
