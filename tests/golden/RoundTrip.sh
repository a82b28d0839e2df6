#!/bin/sh
# Pass-band round trip: text through the channel simulator with fixed seeds
# (11, 12, ... one per run), then one receiver. The validated frames (message
# slots filled plus duplicates), summed over the runs, must stay within the
# band given, so a loss of sensitivity fails here; and at most MOST_WRONG of
# them may carry a payload that was not sent (a filled slot that differs from
# the sent text's slot, or a duplicate that is no slot of it), so a receiver
# that starts placing wrong payloads fails too.
#   RoundTrip.sh MODEM SNR_DB MIN_FRAMES MAX_FRAMES RECEIVER SECONDS RUNS MOST_WRONG [SIMULATE-ARG...]
# (extra arguments go to simulate, e.g. --ping AT:LENGTH:PEAK_DB for a ping
# train, where SNR_DB is the background's). TEXT in the environment replaces
# the text sent; its payloads must be distinct. DECODE_OPTIONS adds options
# to decode (one word, commas kept: e.g. --expect=MYCALL,DXCALL).
set -eu
modem=$1 snr=$2 least=$3 most=$4 receiver=$5 seconds=$6 runs=$7 mostWrong=$8
shift 8
text=${TEXT:-"CQ CQ DE QM1ABC QM1ABC K"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$modem" encode --out "$tmp/sent.wav" --text "$text" --seconds "$seconds" 2>/dev/null
: >"$tmp/out.json"
seed=11
while [ "$seed" -lt $((11 + runs)) ]; do
  "$modem" simulate --in "$tmp/sent.wav" --out "$tmp/heard.wav" --snr "$snr" --seed "$seed" "$@" 2>/dev/null
  "$modem" decode "$tmp/heard.wav" --json --receiver "$receiver" ${DECODE_OPTIONS:-} >>"$tmp/out.json"
  seed=$((seed + 1))
done
# One JSON line per run. The validated line is 80 characters in ten
# 8-character slots; a duplicate is one payload followed by CR LF. The sent message is the text and the
# transmitter's eight spaces of padding, in slots from 0; beyond it the line
# stays blank.
counts=$(awk -v text="$text" '
  function unescape(s,    out, i, c) {
    out = ""
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c != "\\") { out = out c; continue }
      c = substr(s, ++i, 1)
      if (c == "u") { out = out "?"; i += 4 }
      else if (c == "r") out = out "\r"
      else if (c == "n") out = out "\n"
      else if (c == "t") out = out "\t"
      else out = out c
    }
    return out
  }
  function field(name,    s) {
    if (!match($0, "\"" name "\": \"([^\"\\\\]|\\\\.)*\"")) return ""
    s = substr($0, RSTART, RLENGTH)
    return unescape(substr(s, length(name) + 6, length(s) - length(name) - 6))
  }
  BEGIN {
    sent = text "        "
    slots = int((length(sent) + 7) / 8)
    blank = "        "
    for (i = 0; i < slots; i++) {
      payload[i] = substr(sent blank, 8 * i + 1, 8)
      known[payload[i]] = 1
    }
  }
  {
    line = field("validated")
    for (i = 0; i < 10 && line != ""; i++) {
      shown = substr(line, 8 * i + 1, 8)
      if (shown == blank) continue
      n++
      if (!(i < slots && shown == payload[i])) wrong++
    }
    d = field("duplicates")
    while ((at = index(d, "\r\n")) > 0) {
      n++
      if (!(substr(d, 1, at - 1) in known)) wrong++
      d = substr(d, at + 2)
    }
  }
  END { print n + 0, wrong + 0 }' "$tmp/out.json")
frames=${counts% *} wrong=${counts#* }
echo "$receiver at $snr dB, $runs x $seconds s: $frames validated frames (band $least to $most)," \
  "$wrong wrong payloads (at most $mostWrong)"
[ "$frames" -ge "$least" ] && [ "$frames" -le "$most" ] && [ "$wrong" -le "$mostWrong" ]
