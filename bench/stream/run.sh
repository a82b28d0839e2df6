#!/usr/bin/env bash
# "quellmark-modem stream" on an hour of piped noise: memory and speed.
#
#   bench/stream/run.sh [BUILD_DIR]
#
# Pipes one hour of white noise (sox, 16-bit at 12000 samples/s) through the
# stream decoder as fast as it takes it, with each receiver (standard and
# enhanced; RECEIVERS="enhanced" for one). Prints the decoder's resident
# memory after the first minute and after the hour of audio, and the
# real-time factor (audio seconds per second of elapsed time). MINUTES=5 for
# a shorter run. BUILD_DIR holds a built quellmark-modem (default: build).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
modem=$build/tools/quellmark-modem
[ -x "$modem" ] || { echo "stream/run.sh: $modem is not built" >&2; exit 2; }
command -v sox >/dev/null || { echo "stream/run.sh: sox is missing (scripts/install-deps.sh)" >&2; exit 2; }
minutes=${MINUTES:-60}

for receiver in ${RECEIVERS:-standard enhanced}; do
  echo "$receiver receiver, $minutes minutes of noise:"
  sox -q -n -r 12000 -b 16 -e signed -c 1 -t raw - synth "$((minutes * 60))" whitenoise vol 0.25 |
    python3 "$root/bench/stream/pipe_noise.py" "$modem" "$receiver" "$minutes"
done
