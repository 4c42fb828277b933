#!/bin/sh
# Across the countries: the government that does nothing loses its first or
# second election in at least the given number of them. Reads the printouts
# the balance games of one add-on setting left, one per country.
least="$1"
logs="$2"
setting="$3"
shift 3
early=0
for mission in "$@"; do
  log="$logs/$mission-$setting.txt"
  if [ ! -f "$log" ]; then
    echo "$mission was not played ($log is missing)"
    exit 1
  fi
  line=$(grep "^$mission: idle lost its first or second election: " "$log")
  if [ -z "$line" ]; then
    echo "$mission: the printout does not say how idle's early elections went"
    exit 1
  fi
  echo "$line"
  case "$line" in
    *": yes") early=$((early + 1)) ;;
  esac
done
if [ "$early" -lt "$least" ]; then
  echo "UNBALANCED: idle lost its first or second election in $early countries, fewer than $least"
  exit 1
fi
echo "idle lost its first or second election in $early countries"
