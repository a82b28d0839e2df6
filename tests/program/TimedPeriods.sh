#!/bin/sh
# The station program on timed periods of 5 s, sending in the 1st period of
# each pair: "Tx ON" arms the schedule, the station presses "Tx ON" and "Tx OFF"
# itself on the UTC boundaries. The log must show every scheduled start on the
# start of a 1st period and every stop on the start of a 2nd one, never before
# its boundary and at most 250 ms after it, and the recording of what was sent
# must decode to the text. (How soon after the boundary a switch comes is
# measured by bench/operating/switching.sh; here a busy machine may delay the
# station's event loop, but a switch that belongs to no boundary still fails.)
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
# boundary rather than at once when armed; 21 s later, inside a 2nd period
# again, the program ends. Should a slow start-up arm the schedule only in
# the next 1st period, that period is sent at once, and the next one still
# starts on its boundary before the end.
while [ $(( $(date +%s) % 10 )) -lt 5 ] || [ $(( $(date +%s) % 10 )) -gt 6 ]; do sleep 0.2; done
QT_QPA_PLATFORM=offscreen "$program" --station-dir . --capture-file idle.wav --playback-file sent.wav \
  --timed 5 --tx-first --transmit "HELLO WORLD" --exit-after 21
cat quellmark.log
# Every switch in milliseconds after the 5-second boundary before it, with
# what it is and which period that boundary starts; a start inside the 1st
# period the schedule was armed in is sent at once and lies on no boundary.
switches=$(awk 'function ms(hms, t) { split(hms, t, ":"); return int((t[1] * 3600 + t[2] * 60 + t[3]) * 1000 + 0.5) }
    $3 == "SCHEDULE" && $4 == "state=armed" { armed = ms($2); atOnce = armed % 10000 < 5000; next }
    $3 == "TX-ON" || $3 == "TX-OFF" {
      now = ms($2); boundary = now - now % 5000
      if ($3 == "TX-ON" && atOnce && boundary == armed - armed % 5000) { atOnce = 0; print "TX-ON at-once by=" substr($4, 4); next }
      atOnce = 0
      print $3, now - boundary, (boundary % 10000 == 0 ? "1st" : "2nd"), $4 }' quellmark.log)
echo "switches (what, ms after the boundary, the period it starts, cause):"
echo "$switches"
starts=$(echo "$switches" | grep -c '^TX-ON [0-9]* 1st by=schedule$' || true)
stops=$(echo "$switches" | grep -c '^TX-OFF [0-9]* 2nd by=schedule$' || true)
if [ "$starts" -lt 1 ] || [ "$stops" -lt 1 ]; then echo "no scheduled start and stop on the boundaries"; exit 1; fi
echo "$switches" | while read -r what late period cause; do
  [ "$late" = at-once ] && continue
  if [ "$late" -gt 250 ]; then echo "$what $late ms after its boundary"; exit 1; fi
  if [ "$what" = TX-ON ] && [ "$period" != 1st ]; then echo "a start at the beginning of a 2nd period"; exit 1; fi
  if [ "$what" = TX-OFF ] && [ "$period" != 2nd ]; then echo "a stop at the beginning of a 1st period"; exit 1; fi
  if [ "$cause" != by=schedule ]; then echo "$what $cause: the station switches by itself"; exit 1; fi
done || exit 1
"$modem" decode sent.wav >decoded.txt
if ! grep -q "HELLO WORLD" decoded.txt; then
  echo "the recording does not decode to HELLO WORLD:"; cat decoded.txt; exit 1
fi
echo "$starts scheduled starts and $stops stops on the boundaries; the recording decodes to HELLO WORLD"
