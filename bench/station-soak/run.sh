#!/usr/bin/env bash
# The station receiving real audio for ten minutes (or the given seconds):
# a private PulseAudio null sink carries a HELLO WORLD transmission played in
# a loop, and the station captures the sink's monitor through PortAudio under
# Xvfb, drawing its waterfall and decoding all the while. At the end it reports
# the buffers that reached its receiver and any audio the sound card had no
# buffer for. Not part of CI.
#
#   bench/station-soak/run.sh [seconds] [build dir]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
build=$(cd "${2:-$repo/build}" && pwd)

work=$(mktemp -d /tmp/quellmark-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/tools/quellmark-modem" encode --out "$work/signal.wav" --text "HELLO WORLD" --seconds 60 >/dev/null
printf 'N0CALL NONE' >"$work/QUORTONE.INI"
cp "$build/run/quellmark5.htm" "$work/"

cat >"$work/inside.sh" <<INSIDE
set -u
cd "$work"
( while true; do paplay "$work/signal.wav" || exit 0; done ) &
player=\$!
xvfb-run -a "$build/run/quellmark" --exit-after "$seconds" --report-capture --print-validated \
  >"$work/validated.txt" 2>"$work/report.txt"
status=\$?
kill "\$player" 2>/dev/null
wait "\$player" 2>/dev/null
exit \$status
INSIDE

"$repo/scripts/with-pulseaudio.sh" bash "$work/inside.sh"
grep 'capture:' "$work/report.txt"
if grep -q 'HELLO WORLD' "$work/validated.txt"; then
  echo "station-soak: HELLO WORLD validated"
else
  echo "station-soak: HELLO WORLD was not validated"
fi
