#!/bin/sh
# The content harness passes a country that plays quietly and fails one in
# which the game reports a fault while it plays, naming the report; a
# mission that does not exist fails too, and a player it does not know is a
# bad command line. Judged, it passes a balanced country and fails one for
# each balance rule it breaks, naming the rule; over four terms it names
# each four-term rule broken: the parties', the winners', the leaning
# players', the election eve's, the perceptions', the pledges' and the floor
# under a ruined government. The speeches of a campaign, and a sacking in
# the middle of its first term, are measured and judged on the shipped
# island. It plays the campaign add-on when asked; the parties' rules are
# named one by one.
harness="$1"
country="$2"
shipped="$3"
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

# The rules a printout must name (as they stand, or as patterns of grep's
# kind given first, -F or -E), and the printout's status.
named_as() {
  kind="$1"; what="$2"; printout="$3"; status="$4"; shift 4
  for rule in "$@"; do
    if [ "$status" -ne 1 ] || ! grep -q "$kind" "UNBALANCED: $rule" "$printout"; then
      echo "$what ended with status $status, without \"$rule\":"
      cat "$printout"
      exit 1
    fi
  done
}
named() { named_as -F "$@"; }

# The same, the rule given as a pattern that an UNBALANCED line holds.
named_like() {
  what="$1"; printout="$2"; status="$3"; shift 3
  for rule in "$@"; do
    if [ "$status" -ne 1 ] || ! grep -qE "^UNBALANCED: .*$rule" "$printout"; then
      echo "$what ended with status $status, without \"$rule\":"
      cat "$printout"
      exit 1
    fi
  done
}

# Four terms of a country where nobody is ever thrown out and every vote
# goes to the government: each rule of the four-term balance is named (the
# landslide, the poll above the ceiling, parties that open the game empty,
# a winner other than the popular player held to its share and poll), and
# the line read across countries says no.
"$harness" "$country" testcoast --turns 64 --judge-terms >"$work/terms.txt" 2>&1
named_like "four terms" "$work/terms.txt" $? \
  "idle: won all 4 of its elections" \
  "reckless: lost neither its first nor its second election" \
  "popular: won 4 elections, idle 4" \
  "popular: won turn 16's election with 0\\.9[0-9]+ of the votes, above 0\\.68" \
  "popular: polled 0\\.9[0-9]+, above 0\\.75" \
  "reckless: won turn 16's election with 0\\.9[0-9]+ of the votes, above 0\\.68" \
  "reckless: polled 0\\.9[0-9]+, above 0\\.75"

# The parties' rules: the test country's rolls, taken as the shipped rule
# takes them, pass; a roll with no core and no share empties both parties,
# one of cores larger than a tenth swallows the country and a fixed roll
# with no band and no lapses never changes; a party of which every
# member campaigns, and a party whose activists add nothing to its
# supporters' turnout, are named.
"$harness" "$country" testcoast --turns 40 --judge-parties popular idle >"$work/rolls.txt" 2>&1
if [ $? -ne 0 ] || grep -q "UNBALANCED" "$work/rolls.txt"; then
  echo "the test country's parties were not judged to keep their rules:"
  cat "$work/rolls.txt"
  exit 1
fi
rolls() {
  name="$1"; settings="$2"; shift 2
  cp -R "$country" "$work/$name"
  for setting in $settings; do
    key="${setting%%=*}"
    sed -i "s/^$key = .*/$key = ${setting#*=}/" "$work/$name/data/simconfig.txt"
  done
  "$harness" "$work/$name" testcoast --turns 40 --judge-parties popular >"$work/$name.txt" 2>&1
  named_like "$name rolls" "$work/$name.txt" $? "$@"
}
rolls empty "PARTY_ROLL_LEAST=0 PARTY_ROLL_SHARE=0" \
  "popular: a party opens the game without members \\(its party 0, the opposition 0\\)" \
  "popular: the opposition opens the game with 0 members, fewer than 20" \
  "popular, turn 4: its party's 0 members are fewer than 20 after the first year"
rolls swollen "PARTY_ROLL_LEAST=0.2" \
  "popular, turn 0: its party's 4[0-9][0-9] members are 0\\.2[0-9]+ of the electorate, above 0\\.10"
rolls still "PARTY_RENEWAL_TURNS=0 PARTY_ROLL_SHARE=0 PARTY_ROLL_KEEP=1" \
  "popular, term 1: its party's members changed in 0 of its 16 quarters, fewer than half"
rolls keen "VOTER_ACTIVIST_HAPPINESS_THRESHHOLD=0 VOTER_ACTIVIST_INNATE_MIN=0" \
  "are all activists"
cp -R "$country" "$work/idlers"
sed -i 's/^PARTY_ACTIVIST_MULTIPLIER_EFFECT = .*/PARTY_ACTIVIST_MULTIPLIER_EFFECT = 0/' "$work/idlers/data/simconfig.txt"
# Where voting is compulsory there is no turnout to raise.
sed -i '/^COMPULSORY_VOTING/d' "$work/idlers/data/missions/testcoast/testcoast.txt"
"$harness" "$work/idlers" testcoast --turns 40 --judge-terms popular >"$work/idlers.txt" 2>&1
named_like "activists who do nothing" "$work/idlers.txt" $? \
  "popular, turn [0-9]+: its party's activists raise its supporters' turnout by 0.0000"

# No election of those four terms erased its government.
if grep -q "of the votes cast, below\|no vote in any of its" "$work/terms.txt"; then
  echo "four terms where every vote goes to the government named an erased one:"
  cat "$work/terms.txt"
  exit 1
fi

# A country whose debt crisis takes three times a voter's mood from
# everyone, and whose parties keep no core roll (its members would vote
# for it whatever it did): the reckless government is erased, every vote
# and every group.
cp -R "$country" "$work/ruin"
sed -i 's/^\(#,DebtCrisis,.*\)"_All_,0-(0.1\*x)"$/\1"_All_,0-(3*x)"/' \
  "$work/ruin/data/simulation/situations.csv"
sed -i 's/^PARTY_ROLL_LEAST = .*/PARTY_ROLL_LEAST = 0/; s/^PARTY_ROLL_SHARE = .*/PARTY_ROLL_SHARE = 0/' \
  "$work/ruin/data/simconfig.txt"
"$harness" "$work/ruin" testcoast --turns 16 --judge-terms reckless >"$work/ruin.txt" 2>&1
named "a ruinous crisis" "$work/ruin.txt" $? \
  "reckless: turn 16's election gave the government 0.0000 of the votes cast, below 0.03" \
  "reckless: turn 16's election gave the government no vote in any of its 11 voter groups"

# A country where a lamp on every headland is the left's and costs everyone
# a little: the left-leaning player loses its first election, the right one
# wins it by a landslide, and nothing moves the leader's perceptions.
cp -R "$country" "$work/lean"
sed -i 's/"GDP,0+(0.05\*x)"$/"GDP,0+(0.05*x)","_global_socialism,-0.05+(0.1*x)","_All_,0.2-(0.4*x)"/' \
  "$work/lean/data/simulation/policies.csv"
"$harness" "$work/lean" testcoast --turns 16 --judge-terms left right >"$work/lean.txt" 2>&1
named_like "the leaning players" "$work/lean.txt" $? \
  "left: did not win its first election" \
  "right: won turn 16's election with 0\\.9[0-9]+ of the votes, above 0\\.68" \
  "perceptions: trust moved 0.0000 at most in the leaning players' first terms, less than 0.02" \
  "perceptions: compassion moved 0.0000 at most in the leaning players' first terms, less than 0.02"

# A country with an income tax that everyone minds and nothing else to do:
# cutting it on the election's eve buys the vote.
cp -R "$country" "$work/eve"
sed -i -e '/^#,/ s/$/,#Restricted,nowhere/' \
  -e 's/^#,HarbourTax,\(.*\)"GDP,0-(0.1\*x)",#Restricted,nowhere$/#,IncomeTax,\1"GDP,0-(0.1*x)","_All_,0.15-(0.3*x)"/' \
  "$work/eve/data/simulation/policies.csv"
sed -i 's/^HarbourTax = 0.5/IncomeTax = 0.5/' "$work/eve/data/missions/testcoast/testcoast.txt"
"$harness" "$work/eve" testcoast --turns 16 --judge-terms popular eve >"$work/eve.txt" 2>&1
named_like "the election's eve" "$work/eve.txt" $? \
  "eve: turn 16's election share 0\\.9[0-9]+ is 0\\.1[0-9]+ above popular's 0\\.7[0-9]+, more than 0\\.05"
if ! grep -q "^testcoast: 64 turns, add-on off" "$work/terms.txt" ||
   ! grep -q "^testcoast: idle lost its first or second election: no" "$work/terms.txt" ||
   ! grep -q "^ *64 .* won " "$work/terms.txt"; then
  echo "four terms were not played or not told:"
  cat "$work/terms.txt"
  exit 1
fi

# Read across countries: enough early defeats pass, too few fail, a country
# left unplayed fails.
early="$(dirname "$0")/content_early_defeats.sh"
mkdir "$work/logs"
echo "north: idle lost its first or second election: yes" >"$work/logs/north-addon-off.txt"
echo "south: idle lost its first or second election: no" >"$work/logs/south-addon-off.txt"
echo "west: idle lost its first or second election: yes" >"$work/logs/west-addon-off.txt"
if ! sh "$early" 2 "$work/logs" addon-off north south west >"$work/early.txt"; then
  echo "two early defeats of three were not enough:"
  cat "$work/early.txt"
  exit 1
fi
if sh "$early" 2 "$work/logs" addon-off north south >"$work/early.txt" ||
   ! grep -q "UNBALANCED: idle lost its first or second election in 1 countries, fewer than 2" \
     "$work/early.txt"; then
  echo "one early defeat passed for two:"
  cat "$work/early.txt"
  exit 1
fi
if sh "$early" 2 "$work/logs" addon-off north west east >"$work/early.txt" ||
   ! grep -q "east was not played" "$work/early.txt"; then
  echo "a country without a printout passed:"
  cat "$work/early.txt"
  exit 1
fi

# The add-on switch: on, every mod the install folder describes plays and
# the campaign runs; off, the campaign add-on is left out; on without an
# add-on is a fault of the install folder.
"$harness" "$country" testcoast --turns 2 --addon on idle >"$work/noaddon.txt" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "no campaign add-on is described in data/mods" "$work/noaddon.txt"; then
  echo "the add-on asked for and missing ended with status $status:"
  cat "$work/noaddon.txt"
  exit 1
fi
cp -R "$country" "$work/addon"
mkdir -p "$work/addon/data/mods" "$work/addon/data/campaign/stumpora/data"
printf '[config]\nname = stumpora\npath = data/campaign/stumpora\nguiname = Campaign\n' \
  >"$work/addon/data/mods/stumpora.txt"
for setting in on off; do
  if ! "$harness" "$work/addon" testcoast --turns 2 --addon $setting idle >"$work/addon-$setting.txt" 2>&1 ||
     ! grep -q "^ *campaign $setting " "$work/addon-$setting.txt" ||
     ! grep -q "^testcoast: 2 turns, add-on $setting" "$work/addon-$setting.txt"; then
    echo "the add-on switched $setting did not play so:"
    cat "$work/addon-$setting.txt"
    exit 1
  fi
done

# The pledges of a campaign: the test country's pledges by half move their
# groups by too little; with pledges worth a whole change and no
# distrust for a broken one, breaking costs less than making gave; and a
# government too poor to keep any promise makes none to measure.
"$harness" "$work/addon" testcoast --turns 16 --addon on --judge-terms popular >"$work/pledges.txt" 2>&1
named "the pledges" "$work/pledges.txt" $? \
  "popular, turn 16: pledging to change Parade by half moves _All_ by 0.0015, less than 0.01" \
  "popular: its pledges by half move the group each touches most by 0.0019 on average, outside 0.02 to 0.05"
cp -R "$work/addon" "$work/cheap"
sed -i -e 's/^ELECT_PLEDGE_EFFECT = 0.06/ELECT_PLEDGE_EFFECT = 1/' \
  -e 's/^ELECT_MANIFESTO_BROKEN_CYNICISM = 0.15/ELECT_MANIFESTO_BROKEN_CYNICISM = 0/' \
  "$work/cheap/data/simconfig.txt"
"$harness" "$work/cheap" testcoast --turns 16 --addon on --judge-terms popular >"$work/cheap.txt" 2>&1
named "cheap pledges" "$work/cheap.txt" $? \
  "popular, turn 16: breaking the pledge on Parade would cost _All_ 0.0050, no more than the 0.0251 making it gave"
cp -R "$work/addon" "$work/poor"
sed -i 's/^starting_debt = 0/starting_debt = 60000/' "$work/poor/data/missions/testcoast/testcoast.txt"
"$harness" "$work/poor" testcoast --turns 16 --addon on --judge-terms popular >"$work/poor.txt" 2>&1
named "a poor campaign" "$work/poor.txt" $? "popular: made no pledge to change a policy by half"

# The speeches of a campaign, measured on the shipped island (the test
# coast's voters are all of one mind, so any speech moves all of them or
# none): each moves the next poll by one to four points; a speech worth a
# fortieth of every group's mood per unit sweeps the polls, one worth
# nothing moves none.
"$harness" "$shipped" ostreval --turns 16 --addon on --judge-terms popular >"$work/speeches.txt" 2>&1
if ! grep -q "^ *speech at turn 14 (.*): poll [0-9.]* with it, [0-9.]* without" "$work/speeches.txt" ||
   grep -q "the speech moved\|the campaign's speeches moved" "$work/speeches.txt"; then
  echo "the island's speeches were not measured, or not judged worth their capital:"
  cat "$work/speeches.txt"
  exit 1
fi
# The same game's sackings: the whole cabinet and each of its seven
# ministers alone, none costing more than its bound.
if [ "$(grep -c "^ *sacking the .* at turn 8: poll [0-9.]* with it, [0-9.]* without" "$work/speeches.txt")" -ne 8 ] ||
   ! grep -q "^ *sacking the whole cabinet (TAX,.*,Foreign) at turn 8" "$work/speeches.txt" ||
   grep -q "UNBALANCED: .*sacking" "$work/speeches.txt"; then
  echo "the island's sackings were not measured, or one was judged to cost too much:"
  cat "$work/speeches.txt"
  exit 1
fi
speeches() {
  name="$1"; effect="$2"; decay="$3"; shift 3
  mkdir "$work/$name"
  cp -R "$shipped/data" "$work/$name/data"
  sed -i -e "s/^ELECT_SPEECH_EFFECT = .*/ELECT_SPEECH_EFFECT = $effect/" \
    -e "s/^ELECT_SPEECH_DECAY = .*/ELECT_SPEECH_DECAY = $decay/" "$work/$name/data/simconfig.txt"
  "$harness" "$work/$name" ostreval --turns 16 --addon on --judge-terms popular >"$work/$name.txt" 2>&1
  named_as -E "$name speeches" "$work/$name.txt" $? "$@"
}
speeches loud 0.05 0.85 \
  "popular, turn 14: the speech moved the poll by \+([4-9]|[1-9][0-9])\.[0-9] points, outside 1 to 4" \
  "popular, turn 16: the campaign's speeches moved the poll by \+([89]|[1-9][0-9])\.[0-9] points, more than 8"
speeches mute 0 0.5 \
  "popular, turn 14: the speech moved the poll by \+0\.0 points, outside 1 to 4"

# The island's sackings as they were once tuned (the fired minister's group
# -0.12, everyone -0.02, each minister's campaign worth 0.05 a unit to every
# voter): one minister costs ten points and more, the whole cabinet forty.
mkdir "$work/sackings"
cp -R "$shipped/data" "$work/sackings/data"
sed -i -e "s/^MINISTER_FIRED_GRUDGE_VALUE = .*/MINISTER_FIRED_GRUDGE_VALUE = -0.12/" \
  -e "s/^ELECT_MINISTERS_TOTAL_IMPACT = .*/ELECT_MINISTERS_TOTAL_IMPACT = 0.05/" \
  "$work/sackings/data/simconfig.txt"
sed -i 's/"_All_",[-0-9.]*,/"_All_",-0.02,/' "$work/sackings/data/simulation/scripts/fire_minister.txt"
"$harness" "$work/sackings" ostreval --turns 9 --addon on --judge-terms popular >"$work/sackings.txt" 2>&1
named_as -E "sackings of old" "$work/sackings.txt" $? \
  "popular, turn 8: sacking the Economy minister cost the poll 1[0-9]\.[0-9] points, more than 5" \
  "popular, turn 8: sacking the whole cabinet \(TAX,.*,Foreign\) cost the poll 4[0-9]\.[0-9] points, more than 30"

# The campaign's save leaves its trace lines in the log; a campaign game
# saved and read back every turn still plays quietly.
if ! "$harness" "$work/addon" testcoast --turns 3 --addon on --autosave idle >"$work/addon-saved.txt" 2>&1 ||
   ! grep -q "^ *campaign on " "$work/addon-saved.txt"; then
  echo "a campaign game saved every turn did not play quietly:"
  cat "$work/addon-saved.txt"
  exit 1
fi

# A game length that is not a whole number of turns, and a setting of the
# add-on that is neither on nor off, are bad command lines.
for arguments in "--turns" "--turns 0" "--turns 12x" "--addon" "--addon maybe"; do
  "$harness" "$country" testcoast $arguments >/dev/null 2>&1
  status=$?
  if [ "$status" -ne 2 ]; then
    echo "\"$arguments\" ended with status $status"
    exit 1
  fi
done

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
