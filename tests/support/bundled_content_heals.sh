#!/bin/sh
# What the build puts beside the game comes back once it has gone, on a small
# copy of the layout: the build's data-folder step (cmake/DataFolder.cmake,
# then cmake/ArtMissing.cmake, as tools/artgen/CMakeLists.txt runs them on
# every build) links a bundled mod's folder and descriptor again after the
# mods screen's Remove deleted them, and touches the art generator's trigger
# exactly when a file the generator made is missing; ./run's check
# (tools/build-whole) says the build folder is whole only when nothing is.
root="$1"
cmake="$2"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
src="$work/checkout"
build="$work/build"
old=946684800  # the trigger is set back to this time to see whether it is touched

fail() { echo "$*"; exit 1; }

mkdir -p "$src/data/missions" "$src/data/mods/addon/data/bitmaps" "$src/data/mods/addon/data/simulation" \
  "$build" || exit 1
for f in strings.ini missions/one.xml mods/addon.txt mods/addon/data/bitmaps/drawn.dds \
         mods/addon/data/simulation/pledges.txt; do
  echo "$f" >"$src/data/$f"
done

# The build's step.
data_step() {
  "$cmake" -DSOURCE="$src/data" -DTARGET="$build/data" -P "$root/cmake/DataFolder.cmake" >/dev/null &&
  "$cmake" -DFOLDER="$build/data" -DTRIGGER="$build/artgen.missing" \
    -P "$root/cmake/ArtMissing.cmake" >/dev/null || fail "the data folder's step failed"
}
# What the art generator and the manual's step make, and the generator's list.
make_art() {
  mkdir -p "$build/data/bitmaps" "$build/data/mods/addon/data/sounds"
  echo made >"$build/data/bitmaps/made.dds"
  echo made >"$build/data/mods/addon/data/sounds/made.ogg"
  printf 'bitmaps/made.dds\nmods/addon/data/sounds/made.ogg\n' >"$build/data/.artgen-made"
  echo manual >"$build/DUVozidi.zaz"
  touch -d "@$old" "$build/artgen.missing"
}
touched() { [ "$(stat -c %Y "$build/artgen.missing")" != "$old" ]; }
whole() { "$root/tools/build-whole" "$src" "$build"; }
linked() {
  for f in strings.ini missions/one.xml mods/addon.txt mods/addon/data/bitmaps/drawn.dds \
           mods/addon/data/simulation/pledges.txt; do
    [ "$(cat "$build/data/$f" 2>/dev/null)" = "$f" ] || fail "$1: data/$f is not linked"
  done
}

data_step
linked "a first build"
[ -e "$build/artgen.missing" ] || fail "a first build made no trigger for the art generator"
whole && fail "a build folder with no art nor manual was taken for whole"
make_art
data_step
touched && fail "with nothing missing the art generator's trigger was touched"
whole || fail "a whole build folder was taken for one that lacks something"

# Each case: what goes, then whether the art generator must run again.
for case in "mods/addon mods/addon.txt:yes" "mods/addon.txt:no" "bitmaps/made.dds:yes" \
            "mods/addon/data/simulation:no" ".artgen-made:yes"; do
  gone=${case%:*}
  again=${case##*:}
  for g in $gone; do rm -rf "${build:?}/data/$g"; done
  whole && fail "without $gone the build folder was taken for whole"
  data_step
  linked "after $gone went"
  if [ "$again" = yes ]; then
    touched || fail "without $gone the art generator's trigger was not touched"
  else
    touched && fail "without $gone the art generator's trigger was touched"
  fi
  make_art
  whole || fail "with $gone back the build folder was not taken for whole"
done

rm "$build/DUVozidi.zaz"
whole && fail "without the manual the build folder was taken for whole"
exit 0
