#!/bin/sh
# The station program transmitting into a WAV file instead of the sound card:
# after start-up it pastes HELLO WORLD into the transmit buffer and presses
# "Tx ON"; the recording must decode to the text with the command-line modem.
# usage: TransmitsToPlaybackFile.sh PROGRAM MODEM
set -eu
program=$1
modem=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
echo "N0CALL NONE" >QUORTONE.INI
# Capture from a short recording, so that start-up needs no sound card.
"$modem" encode --seconds 1 --out idle.wav
QT_QPA_PLATFORM=offscreen "$program" --capture-file idle.wav --playback-file sent.wav \
  --transmit "HELLO WORLD" --exit-after 4
"$modem" decode sent.wav >decoded.txt
if ! grep -q "HELLO WORLD" decoded.txt; then
  echo "the recording does not decode to HELLO WORLD:"; cat decoded.txt; exit 1
fi
echo "recorded $(stat -c %s sent.wav) bytes that decode to HELLO WORLD"
