#!/usr/bin/env bash
# The title tune in two module players besides the game's: both must take it
# for a ProTracker module and agree that it plays for about 96 seconds (14
# positions of 64 rows, 6 ticks a row at tempo 140). A player that takes it
# for Noisetracker's reads the tempo command as a speed: forty minutes.
# Usage: other_players_check.sh <module>
set -uo pipefail
mod="$1"

for player in xmp openmpt123; do
  if ! command -v "$player" >/dev/null; then
    echo "$player is missing: scripts/setup.sh installs it" >&2
    exit 1
  fi
done
[ -f "$mod" ] || { echo "no module at $mod" >&2; exit 1; }

xmp_out=$(xmp --norc --driver null --load-only "$mod" 2>&1)
mpt_out=$(openmpt123 --info "$mod" 2>&1)

# xmp: "Module type  : Protracker M.K." and "Duration     : 1min36s".
xmp_type=$(sed -n 's/^Module type *: *//p' <<<"$xmp_out")
xmp_seconds=$(sed -n 's/^Duration *: *\([0-9]*\)min\([0-9]*\)s.*/\1 \2/p' <<<"$xmp_out" |
  awk '{ print $1 * 60 + $2 }')
# openmpt123: "Type.......: mod (ProTracker MOD (M.K.))" and "Duration...: 01:35.983",
# with hours in front past the hour.
mpt_type=$(sed -n 's/^Type\.*: *//p' <<<"$mpt_out")
mpt_seconds=$(sed -n 's/^Duration\.*: *//p' <<<"$mpt_out" |
  awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.1f\n", s }')

echo "xmp:        ${xmp_type:-?}, ${xmp_seconds:-?} s"
echo "openmpt123: ${mpt_type:-?}, ${mpt_seconds:-?} s"

status=0
for pair in "xmp|$xmp_type" "openmpt123|$mpt_type"; do
  if ! grep -qi protracker <<<"${pair#*|}"; then
    echo "${pair%%|*} does not read the module as ProTracker's" >&2
    status=1
  fi
done
if [ -z "$xmp_seconds" ] || [ -z "$mpt_seconds" ]; then
  echo "a player gave no playing time:" >&2
  printf '%s\n' "$xmp_out" "$mpt_out" >&2
  exit 1
fi
awk -v a="$xmp_seconds" -v b="$mpt_seconds" 'BEGIN {
  bad = 0
  if (a < 90 || a > 102 || b < 90 || b > 102) { print "playing time is not about 96 s"; bad = 1 }
  d = a - b; if (d < 0) d = -d
  if (d > 2) { print "the players disagree on the playing time by " d " s"; bad = 1 }
  exit bad
}' >&2 || status=1
exit $status
