#!/bin/sh
# The station program on a recording instead of the sound card: a HELLO WORLD
# transmission made by the command-line modem is replayed at the real rate
# through the capture path, and the validated line must show the text.
# usage: ReceivesCaptureFile.sh PROGRAM MODEM
set -eu
program=$1
modem=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
# A configuration file keeps start-up free of its "No Configuration File" box.
echo "N0CALL NONE" >QUORTONE.INI
"$modem" encode --text "HELLO WORLD" --seconds 4 --out hello.wav
QT_QPA_PLATFORM=offscreen "$program" --capture-file hello.wav --print-validated --exit-after 6 >validated.txt
if ! grep -q "HELLO WORLD" validated.txt; then
  echo "validated line never showed HELLO WORLD:"; cat validated.txt; exit 1
fi
echo "validated: $(grep -m1 "HELLO WORLD" validated.txt)"
