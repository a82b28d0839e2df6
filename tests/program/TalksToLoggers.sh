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
  . "$here/rigctld.sh"
  start_rigctld 11 || exit 1
  rigctl -m 2 -r "127.0.0.1:$port" F 144370000
  export RIG_PORT=$port
fi
echo "G4XYZ NONE" >QUORTONE.INI
"$modem" encode --seconds 25 --text "CQ CQ DE G4XYZ IO91" --out cq.wav
python3 "$here/udp_listener.py" "$program" "$workdir"
