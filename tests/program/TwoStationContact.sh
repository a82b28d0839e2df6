#!/bin/sh
# A whole contact between two real stations over a private PulseAudio: two
# null sinks cross their audio (each station plays into one and captures
# the other's monitor). G4XYZ calls CQ in the 1st 15-s periods with PA3ABC as
# its DX call; PA3ABC answers with the calls in the 2nd periods. Both run
# their sequencers and log the contact when it completes: each quellmark_log.adi
# then holds one complete record with the reports, PROP_MODE MS and the pings,
# read back by an ADIF reader written apart from the project when installed.
# G4XYZ also speaks to a logger's UDP server (--udp): its QSO Logged names
# PA3ABC and its Logged ADIF carries the record its quellmark_log.adi holds.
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
python3 "$here/udp_capture.py" "$work/udp-port" "$work/udp.jsonl" &
pids="$pids $!"
for _ in $(seq 50); do [ -s "$work/udp-port" ] && break; sleep 0.1; done
station G4XYZ to_pa3abc to_g4xyz --tx-first --dx-call PA3ABC --transmit "CQ G4XYZ" --udp "127.0.0.1:$(cat "$work/udp-port")"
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
if ! python3 - "$work/udp.jsonl" "$work/G4XYZ/quellmark_log.adi" <<'PY'
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
record = open(sys.argv[2]).read().splitlines()[-1]
logged = [m for m in lines if m["type"] == 5]
adif = [m["adif"] for m in lines if m["type"] == 12]
print("  udp: %d datagrams; QSO Logged %s" % (len(lines), logged))
assert lines and lines[0]["type"] == 0, "no Heartbeat first"
assert len(logged) == 1 and logged[0]["dx_call"] == "PA3ABC" and logged[0]["my_call"] == "G4XYZ" \
    and logged[0]["prop_mode"] == "MS" and logged[0]["rst_sent"] == "26", logged
assert len(adif) == 1 and adif[0].rstrip("\n").endswith(record) and "<EOH>" in adif[0], (adif, record)
print("  udp: Logged ADIF ends with the record of quellmark_log.adi")
PY
then status=1; fi
grep -q 'CALL:5>G4XYZ' "$work/PA3ABC/quellmark_log.adi" 2>/dev/null || status=1
exit $status
