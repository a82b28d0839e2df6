#!/bin/sh
# The station program on the loggers' UDP protocol (--udp), against a
# listener in the test: Heartbeat and Status before the first Decode, the
# Decode of a replayed recording's message, the dial frequency read back
# from rigctld's dummy rig in the Status, Halt Tx from the listener ending
# the armed schedule's transmission (the log names the network as the
# cause) and releasing the rig's PTT, Close at exit.
# usage: TalksToLoggers.sh PROGRAM MODEM [nocat]
# "nocat" (the sanitized builds) leaves the rig out: under AddressSanitizer
# Hamlib's own locale handling in rig_get_freq is reported as a use after
# free, which is not this test's subject.
set -eu
program=$1
modem=$2
rig=${3:-cat}
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(mktemp -d)
rigctld_pid=
cleanup() {
  [ -n "$rigctld_pid" ] && kill "$rigctld_pid" 2>/dev/null && wait "$rigctld_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
cd "$workdir"
if [ "$rig" = cat ]; then
  ptt() { rigctl -m 2 -r "127.0.0.1:$port" t 2>/dev/null || echo none; }
  # rigctld on a free local port: a port that is taken makes it end at once.
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$(( 20000 + ($$ * 11 + attempt * 1013) % 40000 ))
    rigctld -m 1 -P RIG -T 127.0.0.1 -t "$port" >/dev/null 2>&1 &
    rigctld_pid=$!
    tries=0
    while [ "$(ptt)" = none ] && kill -0 "$rigctld_pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
      tries=$((tries + 1)); sleep 0.1
    done
    [ "$(ptt)" = 0 ] && break
    kill "$rigctld_pid" 2>/dev/null || true
    rigctld_pid=
  done
  if [ -z "$rigctld_pid" ]; then echo "rigctld did not start"; exit 1; fi
  rigctl -m 2 -r "127.0.0.1:$port" F 144370000
  export RIG_PORT=$port
fi
echo "G4XYZ NONE" >QUORTONE.INI
"$modem" encode --seconds 25 --text "CQ CQ DE G4XYZ IO91" --out cq.wav
python3 "$here/udp_listener.py" "$program" "$workdir"
