#!/bin/sh
# Starts the built game on the test display with a fresh per-user data
# folder, waits until the 3D engine has started (its log line is there and
# the first-run marker gone), then ends it as the desktop does, with SIGTERM;
# it must close cleanly with status 0 and its log closed, having written
# nothing on standard output (the engine's diagnostics are in the debug log).
exe="$1"
# A server CTest handed this test ("id:7,slots:1" is display :7).
case "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" in
  id:[0-9]*)
    display=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
    export DISPLAY=":${display%%[!0-9]*}" ;;
esac
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
user="$home/velmorant3"
# Under AddressSanitizer two small blocks the software renderer keeps to the
# end show up with a one-frame stack in code it generated, which no
# suppression can name, and the full unwinder deadlocks inside that code.
# The whole program's leak check is left to the shell's in-process window
# tests, which run the same start-up and shut-down; here only the exit counts.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  XDG_DATA_HOME="$home" VELMORANT3_NONINTERACTIVE=1 "$exe" >"$home/out" &
pid=$!
started=""
for _ in $(seq 1 600); do
  if grep -q "Initialising 3D Engine" "$user/debug/debug.txt" 2>/dev/null &&
     [ ! -e "$user/firstruncrash.txt" ]; then
    started=yes
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$started" ]; then
  echo "velmorant3 did not start its 3D engine"
  kill -KILL "$pid" 2>/dev/null
  exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "velmorant3 ended with status $status"
  exit 1
fi
head -n 1 "$user/debug/debug.txt" | grep -q -- '- ----DEBUG FILE----$' || {
  echo "debug.txt does not start with its header line"
  exit 1
}
tail -n 1 "$user/debug/debug.txt" | grep -q 'END DEBUG---' || {
  echo "debug.txt was not closed"
  exit 1
}
[ -f "$user/config.txt" ] || {
  echo "velmorant3 made no config.txt"
  exit 1
}
grep -q "Initialising Render target" "$user/debug/debug.txt" || {
  echo "the engine's diagnostics are not in debug.txt"
  exit 1
}
[ ! -s "$home/out" ] || {
  echo "velmorant3 wrote on standard output:"
  head -n 5 "$home/out"
  exit 1
}
