#!/bin/sh
# The station program on the loggers' UDP protocol (--udp), against a
# listener in the test: Heartbeat and Status before the first Decode, the
# Decode of a replayed recording's message, Halt Tx from the listener ending
# the armed schedule (the log names the network as the cause), Close at exit.
# usage: TalksToLoggers.sh PROGRAM MODEM
set -eu
program=$1
modem=$2
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
echo "G4XYZ NONE" >QUORTONE.INI
"$modem" encode --seconds 25 --text "CQ CQ DE G4XYZ IO91" --out cq.wav
python3 "$here/udp_listener.py" "$program" "$workdir"
