#!/bin/sh
# Pass-band round trip: four seconds of text through the channel simulator
# with a fixed seed, then the receiver. The validated frames (message slots
# filled plus duplicates) must stay within the band given for each SNR, so a
# loss of sensitivity fails here.
#   RoundTrip.sh MODEM SNR_DB MIN_FRAMES MAX_FRAMES
set -eu
modem=$1 snr=$2 least=$3 most=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$modem" encode --out "$tmp/sent.wav" --text "CQ CQ DE QM1ABC QM1ABC K" --seconds 4 2>/dev/null
"$modem" simulate --in "$tmp/sent.wav" --out "$tmp/heard.wav" --snr "$snr" --seed 11 2>/dev/null
"$modem" decode "$tmp/heard.wav" --json >"$tmp/out.json"
# The validated line is 80 characters in ten 8-character slots; a duplicate is
# one payload followed by an escaped CR LF.
frames=$(awk '
  {
    if (match($0, /"validated": "[^"]*"/)) {
      line = substr($0, RSTART + 14, RLENGTH - 15)
      for (i = 0; i < 10; i++) if (substr(line, 8 * i + 1, 8) != "        ") n++
    }
    if (match($0, /"duplicates": "[^"]*"/)) {
      d = substr($0, RSTART, RLENGTH)
      n += gsub(/\\r\\n/, "", d)
    }
  }
  END { print n + 0 }' "$tmp/out.json")
echo "$frames validated frames at $snr dB (band $least to $most)"
[ "$frames" -ge "$least" ] && [ "$frames" -le "$most" ]
