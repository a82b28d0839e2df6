#!/bin/sh
# Writes the golden recordings into tests/data and what each receiver makes
# of them today: seeded encode + simulate runs (clean, noisy near the threshold,
# a ping train, a frequency offset, a sound-card clock error), each with the
# expected `decode --json` output beside it (the enhanced receiver's, with
# --pings, in golden-NAME.enhanced.json), and the waterfall of the clean
# one. Run it only when a change to the on-air behaviour is meant, and say so
# in the commit: the golden test compares these exactly.
#   sh tests/golden/make-golden.sh <build dir>/tools/quellmark-modem
set -eu
modem=$(realpath "$1")
cd "$(dirname "$0")/../data"
text="CQ CQ DE QM1ABC QM1ABC K"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$modem" encode --out golden-clean.wav --text "$text" --seconds 2
"$modem" encode --out "$tmp/long.wav" --text "$text" --seconds 3
"$modem" simulate --in golden-clean.wav --out golden-noisy.wav --snr 5.5 --seed 7
"$modem" simulate --in "$tmp/long.wav" --out golden-pings.wav --snr -5 --ping 0.6:0.5:15 --ping 1.8:0.4:12 --seed 3
"$modem" simulate --in golden-clean.wav --out golden-offset.wav --freq-offset 20 --snr 15 --seed 4
"$modem" simulate --in golden-clean.wav --out golden-clock.wav --clock-ppm 300 --snr 15 --seed 5
for name in clean noisy pings offset clock; do
  "$modem" decode "golden-$name.wav" --json >"golden-$name.json"
  "$modem" decode "golden-$name.wav" --json --receiver enhanced --pings >"golden-$name.enhanced.json"
done
"$modem" decode golden-clean.wav --waterfall golden-clean-waterfall.png >/dev/null
