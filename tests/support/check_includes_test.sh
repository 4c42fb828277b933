#!/bin/sh
# The include check passes on the checkout and, on a small tree where a
# simulation unit reaches for an engine header, fails naming that unit, its
# line and the header.
check="$1"
source_dir="$2"
"$check" "$source_dir" || { echo "the checkout itself fails the include check"; exit 1; }

tree=$(mktemp -d) || exit 1
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/code/foundation" "$tree/code/engine" "$tree/code/game/src/sim" "$tree/code/game/src/app"
echo '#pragma once' > "$tree/code/foundation/GFile.h"
echo '#pragma once' > "$tree/code/engine/GEngine.h"
echo '#pragma once' > "$tree/code/game/src/sim/SIM_Policy.h"
printf '#include "SIM_Policy.h"\n#include "GFile.h"\n' > "$tree/code/game/src/sim/SIM_Policy.cpp"
printf '#include "GEngine.h"\n#include "SIM_Policy.h"\n' > "$tree/code/game/src/app/app_game.cpp"
"$check" "$tree" || { echo "a tree with only downward includes fails the check"; exit 1; }

printf '#include "SIM_Policy.h"\n#include "GEngine.h"\n' > "$tree/code/game/src/sim/SIM_Policy.cpp"
out=$("$check" "$tree" 2>&1) && { echo "an engine header included from the simulation passed the check"; exit 1; }
echo "$out" | grep -q 'code/game/src/sim/SIM_Policy.cpp:2 includes "GEngine.h"' || {
  echo "the check's report does not name the unit, line and header:"; echo "$out"; exit 1; }

rm "$tree/code/game/src/sim/SIM_Policy.cpp"
printf '#include "SIM_Policy.h"\n' > "$tree/code/engine/GEngine.cpp"
"$check" "$tree" >/dev/null 2>&1 && { echo "a simulation header included from the engine passed the check"; exit 1; }
exit 0
