#!/bin/sh
# The built game refuses to start, with status 1, where it cannot run: with
# no display, or only SDL's drivers that show nothing (one line on standard
# error saying what to set, and no first-run marker left, so the next real
# start is not pushed into a window), on a display nobody serves (a leftover
# first-run marker stays for the next start), and with neither XDG_DATA_HOME
# nor HOME (nothing is written, never a "velmorant3" folder at the root).
# ./run says the same line before it sets anything up or builds.
exe="$1"
run="$2"
home=$(mktemp -d) || exit 1
# Under the sanitizers the leak checker's list of suppressed libraries would
# follow the game's one line on standard error.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"
trap 'rm -rf "$home"' EXIT

# Refused for no display, in a fresh data folder: refuses <what> [VARIABLE=value...]
refuses() {
  what=$1
  shift
  data=$(mktemp -d -p "$home") || exit 1
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER "$@" \
    XDG_DATA_HOME="$data" VELMORANT3_NONINTERACTIVE=1 "$exe" >"$home/out" 2>"$home/err"
  status=$?
  [ "$status" -eq 1 ] || { echo "$what: velmorant3 ended with $status, not 1"; exit 1; }
  [ "$(wc -l <"$home/err")" -eq 1 ] && grep -q "no display.*set DISPLAY" "$home/err" || {
    echo "$what: it did not say in one line that there is no display:"; cat "$home/err"; exit 1; }
  [ ! -s "$home/out" ] || { echo "$what: it wrote on standard output:"; cat "$home/out"; exit 1; }
  [ ! -e "$data/velmorant3/firstruncrash.txt" ] || { echo "$what: it left the first-run marker"; exit 1; }
}
refuses "with no display"
refuses "on SDL's off-screen driver" SDL_VIDEODRIVER=offscreen
refuses "on SDL's dummy driver" SDL_VIDEODRIVER=dummy
refuses "when X is asked for and nobody serves it" DISPLAY=:4999 SDL_VIDEODRIVER=x11

# Only what ./run needs to reach its check is on the PATH: were the check
# gone, it would fail at once instead of building.
mkdir "$home/bin"
ln -s "$(command -v bash)" "$(command -v dirname)" "$home/bin/"
env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER PATH="$home/bin" \
  "$run" >"$home/out" 2>"$home/run-err"
status=$?
[ "$status" -eq 1 ] || { echo "without a display ./run ended with $status, not 1"; cat "$home/run-err"; exit 1; }
cmp -s "$home/err" "$home/run-err" || {
  echo "./run did not say what the game says:"; cat "$home/run-err"; exit 1; }

mkdir -p "$home/velmorant3"
: >"$home/velmorant3/firstruncrash.txt"
DISPLAY=:4999 WAYLAND_DISPLAY= XDG_DATA_HOME="$home" VELMORANT3_NONINTERACTIVE=1 "$exe" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || { echo "without a display velmorant3 ended with $status, not 1"; exit 1; }
[ -e "$home/velmorant3/firstruncrash.txt" ] || { echo "the first-run marker went"; exit 1; }

work="$home/work"
mkdir "$work"
out=$(cd "$work" && env -u HOME -u XDG_DATA_HOME VELMORANT3_NONINTERACTIVE=1 "$exe" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "without data folders velmorant3 ended with $status, not 1"; exit 1; }
echo "$out" | grep -q "neither XDG_DATA_HOME nor HOME is set" || { echo "it did not say why: $out"; exit 1; }
[ -z "$(ls -A "$work")" ] || { echo "it wrote into the working folder"; exit 1; }
[ ! -e /velmorant3 ] || { echo "it made /velmorant3"; exit 1; }
