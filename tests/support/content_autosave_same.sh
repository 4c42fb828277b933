#!/bin/sh
# A shipped country played by the content harness with the autosave option on
# (the game written and read back at the end of every turn) shows the same
# figures, turn by turn and election by election, as with it off.
harness="$1"
install="$2"
mission="$3"
shift 3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

if ! "$harness" "$install" "$mission" "$@" >"$work/off.txt" 2>&1; then
  echo "the game with the autosave off failed:"
  cat "$work/off.txt"
  exit 1
fi
if ! "$harness" "$install" "$mission" "$@" --autosave >"$work/on.txt" 2>&1; then
  echo "the game with the autosave on failed:"
  cat "$work/on.txt"
  exit 1
fi
if ! diff "$work/off.txt" "$work/on.txt"; then
  echo "the autosave changed the game (lines above: < off, > on)"
  exit 1
fi
