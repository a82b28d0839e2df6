#!/usr/bin/env bash
# Decoder speed and memory on a one-hour recording.
#
#   bench/speed/run.sh [BUILD_DIR]
#
# Encodes one hour of a station's audio, decodes it under /usr/bin/time -v
# with each receiver (standard and enhanced; RECEIVERS="enhanced" for one)
# (TOLERANCE=HZ: the enhanced receiver's frequency search, default its own;
# EXPECT=MYCALL,DXCALL: its expected-message copies)
# and prints the real-time factor (audio seconds per second of elapsed time)
# and the peak resident memory. BUILD_DIR holds a built quellmark-modem
# (default: build).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
modem=$build/tools/quellmark-modem
[ -x "$modem" ] || { echo "speed/run.sh: $modem is not built" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "speed/run.sh: /usr/bin/time is missing (scripts/install-deps.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$modem" encode --out "$work/hour.wav" --seconds 3600 \
  --text "CQ CQ DE DL1ABC QUELLMARK METEOR SCATTER TEST 0123456789 RRR 73 GOOD LUCK SK ZXW"
audio=$(stat -c %s "$work/hour.wav")
audioSeconds=$(awk -v bytes="$audio" 'BEGIN { printf "%.1f", (bytes - 44) / 2 / 11025 }')
enhancedOptions=()
[ -n "${TOLERANCE:-}" ] && enhancedOptions+=(--tolerance "$TOLERANCE")
[ -n "${EXPECT:-}" ] && enhancedOptions+=(--expect "$EXPECT")
for receiver in ${RECEIVERS:-standard enhanced}; do
  options=(--receiver "$receiver")
  [ "$receiver" = enhanced ] && options+=("${enhancedOptions[@]}")
  /usr/bin/time -v -o "$work/time.txt" "$modem" decode "$work/hour.wav" "${options[@]}" >"$work/decoded.txt"
  elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/time.txt")
  user=$(awk -F': ' '/User time/ { print $2 }' "$work/time.txt")
  system=$(awk -F': ' '/System time/ { print $2 }' "$work/time.txt")
  rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
  echo "$receiver receiver ${options[*]:2}:"
  echo "  audio: $audioSeconds s; elapsed: $elapsed s (user $user s, system $system s)"
  awk -v a="$audioSeconds" -v e="$elapsed" -v u="$user" -v s="$system" 'BEGIN {
    printf "  real-time factor: %.0f x (elapsed), %.0f x (CPU time)\n", a / e, a / (u + s) }'
  echo "  Maximum resident set size: $rss kB"
done
