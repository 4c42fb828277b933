#!/bin/sh
# The include check passes on the checkout and on a small tree whose units
# include only their own rooms and the rooms below; each unit planted there
# that reaches upward fails it, and the report names that unit, its line and
# the header.
check="$1"
source_dir="$2"
"$check" "$source_dir" || { echo "the checkout itself fails the include check"; exit 1; }

tree=$(mktemp -d) || exit 1
trap 'rm -rf "$tree"' EXIT
src="$tree/code/game/src"
mkdir -p "$tree/code/foundation" "$tree/code/engine" "$src/sim" "$src/sound" "$src/gui" \
  "$src/screens/main" "$src/screens/menus" "$src/app"
for header in code/foundation/GFile.h code/engine/GEngine.h code/game/src/sim/SIM_Policy.h \
  code/game/src/sound/GUI_Sounds.h code/game/src/gui/GUI_Host.h \
  code/game/src/screens/main/GUI_Game.h code/game/src/screens/menus/GUI_MainMenu.h \
  code/game/src/app/APP_Game.h; do
  echo '#pragma once' > "$tree/$header"
done
printf '#include "SIM_Policy.h"\n#include "GFile.h"\n' > "$src/sim/SIM_Policy.cpp"
printf '#include "GUI_Sounds.h"\n#include "SIM_Policy.h"\n#include "GEngine.h"\n' > "$src/sound/GUI_Sounds.cpp"
printf '#include "GUI_Host.h"\n#include "GUI_Sounds.h"\n#include "SIM_Policy.h"\n' > "$src/gui/GUI_Host.cpp"
printf '#include "GUI_Game.h"\n#include "GUI_Host.h"\n#include "GUI_Sounds.h"\n' \
  > "$src/screens/main/GUI_Game.cpp"
printf '#include "GEngine.h"\n#include "SIM_Policy.h"\n#include "GUI_Game.h"\n#include "APP_Game.h"\n' \
  > "$src/app/app_game.cpp"
"$check" "$tree" || { echo "a tree with only downward includes fails the check"; exit 1; }

# Plants one unit, expects the check to fail naming it, its line and the
# header, then takes the unit away again.
fails() {  # what, unit (under the tree), its text, the report expected
  printf "$3" > "$tree/$2"
  out=$("$check" "$tree" 2>&1) && { echo "$1 passed the check"; exit 1; }
  echo "$out" | grep -q "$4" || {
    echo "the report on $1 does not name the unit, line and header:"; echo "$out"; exit 1; }
  rm "$tree/$2"
}
fails "an engine header included from the simulation" code/game/src/sim/SIM_Bad.cpp \
  '#include "SIM_Policy.h"\n#include "GEngine.h"\n' \
  'code/game/src/sim/SIM_Bad.cpp:2 includes "GEngine.h"'
fails "a simulation header included from the engine" code/engine/GBad.cpp \
  '#include "SIM_Policy.h"\n' \
  'code/engine/GBad.cpp:1 includes "SIM_Policy.h"'
fails "a screen header included from the interface's shared room" code/game/src/gui/GUI_Bad.cpp \
  '#include "GUI_Host.h"\n#include "GUI_Game.h"\n' \
  'code/game/src/gui/GUI_Bad.cpp:2 includes "GUI_Game.h"'
fails "the shell's header included from a screen" code/game/src/screens/menus/GUI_Bad.cpp \
  '#include "GUI_MainMenu.h"\n#include "GUI_Host.h"\n#include "APP_Game.h"\n' \
  'code/game/src/screens/menus/GUI_Bad.cpp:3 includes "APP_Game.h"'
fails "an interface header included from the sound room" code/game/src/sound/GUI_Bad.cpp \
  '#include "GUI_Host.h"\n' \
  'code/game/src/sound/GUI_Bad.cpp:1 includes "GUI_Host.h"'

# A screen area reaches another area's header only where the tree's list
# keeps it; a line of the list that no include uses fails as well.
fails "another area's header included from a screen" code/game/src/screens/main/GUI_Bad.cpp \
  '#include "GUI_Game.h"\n#include "GUI_MainMenu.h"\n' \
  'code/game/src/screens/main/GUI_Bad.cpp:2 includes "GUI_MainMenu.h" of the menus area'
mkdir -p "$tree/tools"
printf '# area header kept for\nmain GUI_MainMenu.h the menu'"'"'s Create\n' > "$tree/tools/screen-area-includes"
printf '#include "GUI_MainMenu.h"\n' > "$src/screens/main/GUI_Listed.cpp"
"$check" "$tree" || { echo "an include across areas kept on the list fails the check"; exit 1; }
fails "an include across areas kept for another area" code/game/src/screens/menus/GUI_Bad.cpp \
  '#include "GUI_Game.h"\n' \
  'code/game/src/screens/menus/GUI_Bad.cpp:1 includes "GUI_Game.h" of the main area'
rm "$src/screens/main/GUI_Listed.cpp"
out=$("$check" "$tree" 2>&1) && { echo "a stale line of the list passed the check"; exit 1; }
echo "$out" | grep -q "keeps GUI_MainMenu.h for the main area" || {
  echo "the report on a stale line does not name it:"; echo "$out"; exit 1; }
exit 0
