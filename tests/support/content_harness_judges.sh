#!/bin/sh
# The content harness passes a country that plays quietly and fails one in
# which the game reports a fault while it plays, naming the report; a
# mission that does not exist fails too, and a player it does not know is a
# bad command line. Judged, it passes a balanced country and fails one for
# each balance rule it breaks, naming the rule.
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

if ! "$harness" "$country" testcoast --judge >"$work/balanced.txt" 2>&1 ||
   ! grep -q "testcoast: balanced" "$work/balanced.txt"; then
  echo "the balanced country was not judged balanced:"
  cat "$work/balanced.txt"
  exit 1
fi

# One copy per broken balance, and a rule the judgement must name.
unbalanced() {
  name="$1"; file="$2"; edit="$3"; rule="$4"
  cp -R "$country" "$work/$name"
  sed -i "$edit" "$work/$name/$file"
  "$harness" "$work/$name" testcoast --judge >"$work/$name.txt" 2>&1
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "UNBALANCED: $rule" "$work/$name.txt" ||
     ! grep -q "testcoast: out of balance" "$work/$name.txt"; then
    echo "$name ended with status $status, without \"$rule\":"
    cat "$work/$name.txt"
    exit 1
  fi
}
# A country that starts bankrupt.
unbalanced bankrupt data/missions/testcoast/testcoast.txt \
  's/^starting_debt = 0/starting_debt = 60000/' \
  "idle, turn 1: debt to GDP [0-9.]* is not below DEBT_TO_GDP_MAX 2.00"
# Nothing the popular player may introduce, nor the reckless one.
unbalanced frozen data/simulation/policies.csv '/^#,/ s/$/,#Restricted,nowhere/' \
  "popular: the first election's share [0-9.]* is not 0.02 above idle's [0-9.]*"
# Lenders who never lose patience.
unbalanced patient data/simulation/situations.csv \
  's/^\(#,DebtCrisis,.*\),0,0\.45,0\.35,/\1,0,1.5,0.35,/' \
  "reckless: by turn 40 _effectivedebt_ never reached 0.50 with DebtCrisis active"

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
