#!/bin/sh
# The station program on timed periods of 5 s, sending in the 1st period of
# each pair: "Tx ON" arms the schedule, the station presses "Tx ON" and "Tx OFF"
# itself on the UTC boundaries. The log must show every scheduled transmit
# start within 50 ms of a 5-second boundary, and the recording of what was
# sent must decode to the text.
# usage: TimedPeriods.sh PROGRAM MODEM
set -eu
program=$1
modem=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
echo "N0CALL NONE" >QUORTONE.INI
"$modem" encode --seconds 1 --out idle.wav
# Start inside a 2nd period, so that the first transmission begins on a
# boundary rather than at once when armed.
while [ $(( $(date +%s) % 10 )) -lt 5 ] || [ $(( $(date +%s) % 10 )) -gt 6 ]; do sleep 0.2; done
QT_QPA_PLATFORM=offscreen "$program" --station-dir . --capture-file idle.wav --playback-file sent.wav \
  --timed 5 --tx-first --transmit "HELLO WORLD" --exit-after 12
cat quellmark.log
starts=$(grep -c ' TX-ON by=schedule' quellmark.log || true)
if [ "$starts" -lt 1 ]; then echo "no scheduled transmit start in the log"; exit 1; fi
# Milliseconds past the last 5-second boundary, for every start and stop. A
# start logged together with the arming (a slow start-up armed the schedule
# inside its own period, which is sent at once) lies on no boundary.
late=$(awk '$3 == "SCHEDULE" && $4 == "state=armed" { armed = $2; next }
    $3 == "TX-ON" && armed != "" {
      split(armed, a, ":"); split($2, t, ":"); armed = "";
      if ((t[3] - a[3]) * 1000 < 50 && (t[3] - a[3]) >= 0) next }
    $3 == "TX-ON" || $3 == "TX-OFF" {
    split($2, t, ":"); ms = int((t[3] * 1000) + 0.5) % 5000;
    if (ms > 2500) ms -= 5000;  # just before a boundary counts as early
    print (ms < 0 ? -ms : ms) }' quellmark.log)
echo "switching offsets from the boundaries (ms): $late"
for ms in $late; do
  if [ "$ms" -gt 50 ]; then echo "a switch $ms ms away from its boundary"; exit 1; fi
done
"$modem" decode sent.wav >decoded.txt
if ! grep -q "HELLO WORLD" decoded.txt; then
  echo "the recording does not decode to HELLO WORLD:"; cat decoded.txt; exit 1
fi
echo "$starts scheduled starts on the boundaries; the recording decodes to HELLO WORLD"
