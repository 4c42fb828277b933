#!/bin/sh
# Runs a program twice with the same arguments, each run a process of its
# own, and checks that both end well and print the same, non-empty output.
program="$1"
shift
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
for run in 1 2; do
  "$program" "$@" >"$out/$run.txt"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "run $run ended with status $status"
    exit 1
  fi
done
if [ ! -s "$out/1.txt" ]; then
  echo "the program printed nothing"
  exit 1
fi
if ! cmp -s "$out/1.txt" "$out/2.txt"; then
  echo "the two runs printed different figures:"
  diff "$out/1.txt" "$out/2.txt" | head -20
  exit 1
fi
cat "$out/1.txt"
