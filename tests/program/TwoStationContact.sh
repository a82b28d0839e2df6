#!/bin/sh
# A whole contact between two real stations over a private PulseAudio: two
# null sinks cross their audio (each station plays into one and captures
# the other's monitor). G4XYZ calls CQ in the 1st 15-s periods with PA3ABC as
# its DX call; PA3ABC answers with the calls in the 2nd periods. Both run
# their sequencers and log the contact when it completes: each quellmark_log.adi
# then holds one complete record with the reports, PROP_MODE MS and the pings,
# read back by an ADIF reader written apart from the project when installed.
# usage: TwoStationContact.sh PROGRAM   (inside scripts/with-pulseaudio.sh)
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=""
trap 'for p in $pids; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
pactl load-module module-null-sink sink_name=to_pa3abc >/dev/null || exit 77
pactl load-module module-null-sink sink_name=to_g4xyz >/dev/null || exit 77

station() {  # call, its sink, the sink it hears, options...
  call=$1 sink=$2 hears=$3
  shift 3
  mkdir -p "$work/$call"
  echo "$call NONE" >"$work/$call/QUORTONE.INI"
  printf 'auto_sequence=on\nauto_log=on\nseventy_three_periods=1\n' >"$work/$call/quellmark.conf"
  PULSE_SINK=$sink PULSE_SOURCE=$hears.monitor QT_QPA_PLATFORM=offscreen \
    "$program" --station-dir "$work/$call" --timed 15 --exit-after 240 "$@" \
    >"$work/$call.out" 2>"$work/$call.err" &
  pids="$pids $!"
}
station G4XYZ to_pa3abc to_g4xyz --tx-first --dx-call PA3ABC --transmit "CQ G4XYZ"
station PA3ABC to_g4xyz to_pa3abc --tx-second --dx-call G4XYZ --transmit "G4XYZ PA3ABC"

# Both logged, or the time is up.
for _ in $(seq 240); do
  [ -s "$work/G4XYZ/quellmark_log.adi" ] && [ -s "$work/PA3ABC/quellmark_log.adi" ] && break
  sleep 1
done
for p in $pids; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
pids=""
status=0
for call in G4XYZ PA3ABC; do
  log=$work/$call/quellmark_log.adi
  if [ ! -s "$log" ]; then
    echo "$call logged no contact; its log:"; grep -E 'TX-ON|MESSAGE|CONTACT|SCHEDULE|ERROR' "$work/$call/quellmark.log"
    status=1
    continue
  fi
  for field in '<QSO_COMPLETE:1>Y ' '<PROP_MODE:2>MS ' '<RST_SENT:2>26 ' '<RST_RCVD:2>26 ' '<NR_PINGS:'; do
    if ! grep -qF "$field" "$log"; then echo "$call's record lacks $field: $(cat "$log")"; status=1; fi
  done
  echo "$call: $(grep -E ' CONTACT ' "$work/$call/quellmark.log")"
  grep ' TX-ON ' "$work/$call/quellmark.log" | sed 's/^/  /'
  if command -v node >/dev/null && [ -d "$here/../adif/node_modules/adif-parser-ts" ]; then
    if ! node "$here/../adif/read-adif.cjs" "$log" | python3 -c '
import json, sys
records = json.load(sys.stdin)["records"]
assert len(records) == 1 and records[0]["qso_complete"] == "Y" and records[0]["prop_mode"] == "MS", records
print("  read back:", records[0]["call"], records[0]["rst_sent"], records[0]["rst_rcvd"], "pings", records[0]["nr_pings"])
'; then status=1; fi
  fi
done
grep -q 'CALL:6>PA3ABC' "$work/G4XYZ/quellmark_log.adi" 2>/dev/null || status=1
grep -q 'CALL:5>G4XYZ' "$work/PA3ABC/quellmark_log.adi" 2>/dev/null || status=1
exit $status
