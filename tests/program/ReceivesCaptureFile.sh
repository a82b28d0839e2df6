#!/bin/sh
# The station program on a recording instead of the sound card: a HELLO WORLD
# transmission made by the command-line modem is replayed at the real rate
# through the capture path, and the validated line must show the text; the
# same recording as a 48 kHz stereo float WAV file (as a recorder saves it) is
# converted on the way in, and said so.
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
sox hello.wav -r 48000 -c 2 -e floating-point -b 32 hello48.wav
for file in hello.wav hello48.wav; do
  QT_QPA_PLATFORM=offscreen "$program" --capture-file "$file" --print-validated --exit-after 6 >validated.txt 2>err.txt
  if ! grep -q "HELLO WORLD" validated.txt; then
    echo "$file: validated line never showed HELLO WORLD:"; cat validated.txt err.txt; exit 1
  fi
  echo "$file validated: $(grep -m1 "HELLO WORLD" validated.txt)"
done
if ! grep -q "^quellmark: --capture-file hello48.wav: converted to 16-bit mono at 11025 samples/s from 2 channels" err.txt; then
  echo "the conversion was not said:"; cat err.txt; exit 1
fi
