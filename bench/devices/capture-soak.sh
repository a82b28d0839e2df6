#!/usr/bin/env bash
# Ten minutes (or the given seconds) of real-audio capture through a private
# PulseAudio null sink, reporting lost buffers. Not part of CI.
#
#   bench/devices/capture-soak.sh [seconds] [device name]
#
# Uses build/bench/devices/capture_soak (or $SOAK_PROGRAM) when built, and
# otherwise compiles the soak program on its own.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
device=${2:-}

program="${SOAK_PROGRAM:-$repo/build/bench/devices/capture_soak}"
if [ ! -x "$program" ]; then
  out=$(mktemp -d /tmp/quellmark-soak-XXXXXX)
  trap 'rm -rf "$out"' EXIT
  program="$out/capture_soak"
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -Wall -Wextra -Werror -I"$repo" \
    "$repo/bench/devices/CaptureSoak.cpp" "$repo"/io/portaudio/*.cpp \
    $(pkg-config --cflags --libs portaudio-2.0) -pthread -o "$program"
fi

"$repo/scripts/with-pulseaudio.sh" "$program" "$seconds" "$device"
