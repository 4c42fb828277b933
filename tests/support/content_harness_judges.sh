#!/bin/sh
# The content harness passes a country that plays quietly and fails one in
# which the game reports a fault while it plays, naming the report; a
# mission that does not exist fails too, and a player it does not know is a
# bad command line.
harness="$1"
country="$2"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

if ! "$harness" "$country" testcoast idle >"$work/quiet.txt" 2>&1; then
  echo "the quiet country failed:"
  cat "$work/quiet.txt"
  exit 1
fi

# An effect on a neuron no table makes: a warning when the network is built.
cp -R "$country" "$work/broken"
table="$work/broken/data/simulation/policies.csv"
sed -i 's/"_All_,0+(0\.1\*x)"/"_Al_,0+(0.1*x)"/' "$table"
if ! grep -q '_Al_,' "$table"; then
  echo "the fault was not put in"
  exit 1
fi
"$harness" "$work/broken" testcoast idle >"$work/broken.txt" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "REPORTED: Failed to find _Al_ for Parade" "$work/broken.txt"; then
  echo "a reported fault ended with status $status and not named:"
  cat "$work/broken.txt"
  exit 1
fi

"$harness" "$country" nowhere >"$work/nowhere.txt" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "no mission is named nowhere" "$work/nowhere.txt"; then
  echo "a missing mission ended with status $status"
  exit 1
fi

"$harness" "$country" testcoast lazy >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ]; then
  echo "an unknown player ended with status $status"
  exit 1
fi
