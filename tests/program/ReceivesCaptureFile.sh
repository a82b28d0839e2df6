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
# Under a German desktop (decimal comma) the log still writes its numbers
# with a point, as every reader of it expects.
mkdir loc
if localedef -i de_DE -f UTF-8 loc/de_DE.UTF-8 2>/dev/null; then
  LOCPATH=$workdir/loc LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen "$program" --station-dir . --capture-file hello.wav \
    --exit-after 6 >/dev/null 2>&1
  if ! grep -Eq " peak_db=[0-9-]+\.[0-9]" quellmark.log || grep -Eq "=[0-9-]+,[0-9]" quellmark.log; then
    echo "numbers in the log under de_DE.UTF-8:"; cat quellmark.log; exit 1
  fi
  echo "de_DE.UTF-8: $(grep -m1 -o " peak_db=[^ ]*" quellmark.log)"
else
  echo "localedef cannot make de_DE.UTF-8 (package locales)"; exit 1
fi
if ! grep -q "^quellmark: --capture-file hello48.wav: converted to 16-bit mono at 11025 samples/s from 2 channels" err.txt; then
  echo "the conversion was not said:"; cat err.txt; exit 1
fi
