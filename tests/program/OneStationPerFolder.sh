#!/bin/sh
# Two stations on one station folder: the second is refused with one line
# naming the running one, which goes on unharmed and ends normally; once it
# has ended, the folder is free again.
# usage: OneStationPerFolder.sh PROGRAM MODEM
set -u
program=$1
modem=$2
workdir=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; rm -rf "$workdir"' EXIT
cd "$workdir"
echo "N0CALL NONE" >QUORTONE.INI
"$modem" encode --text "HELLO WORLD" --seconds 4 --out hello.wav
QT_QPA_PLATFORM=offscreen "$program" --station-dir "$workdir" --capture-file hello.wav --print-validated \
  --exit-after 8 >first.out 2>first.err &
first=$!
# Wait until the first one holds the folder.
for _ in $(seq 50); do [ -s quellmark.log ] && break; sleep 0.1; done
status=0
QT_QPA_PLATFORM=offscreen "$program" --station-dir "$workdir" --exit-after 2 >second.out 2>second.err || status=$?
if [ "$status" -ne 2 ]; then echo "second station: expected status 2, got $status"; cat second.err; exit 1; fi
if ! grep -q "another Quellmark (process $first) is running with the station folder" second.err; then
  echo "second station's refusal does not name the first:"; cat second.err; exit 1
fi
wait "$first"; first_status=$?
if [ "$first_status" -ne 0 ]; then echo "first station ended with $first_status"; cat first.err; exit 1; fi
if ! grep -q "HELLO WORLD" first.out; then echo "first station did not receive on"; cat first.err; exit 1; fi
QT_QPA_PLATFORM=offscreen "$program" --station-dir "$workdir" --exit-after 1 >third.out 2>third.err ||
  { echo "the folder stayed locked after the first station ended"; cat third.err; exit 1; }
echo "refused: $(cat second.err)"
