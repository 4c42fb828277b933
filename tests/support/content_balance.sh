#!/bin/sh
# Plays a shipped country with the content harness and keeps its printout
# for the judgements read across the countries; the harness's own status
# is the test's.
harness="$1"
install="$2"
mission="$3"
log="$4"
shift 4
mkdir -p "$(dirname "$log")" || exit 1
rm -f "$log"
"$harness" "$install" "$mission" "$@" >"$log.new" 2>&1
status=$?
cat "$log.new"
mv "$log.new" "$log"
exit $status
