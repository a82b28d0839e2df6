#!/usr/bin/env bash
# CPU use of the station program in receive mode with a signal present: the
# program replays a long HELLO WORLD recording through its capture path at the
# real rate, so the receiver is in sync, decodes and draws both strips the
# whole time. Reports the program's user+system time over a measuring window
# as percent of one core, with the machine's load beside it. Not part of CI.
#
#   bench/station-cpu/run.sh [seconds] [build dir] [xvfb|offscreen]
#
# RECEIVER=enhanced runs the enhanced receiver (default: the station's
# default, the standard one), TOLERANCE=HZ its frequency search, DX_CALL=CALL
# a contact with that station (its expected messages scored as well).
#
# The build dir (default: build) should be a Release build; the script builds
# the program and the command-line modem in it if they are missing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=$(cd "${2:-$repo/build}" && pwd)
platform=${3:-xvfb}
warmup=5

program="$build/run/quellmark"
modem="$build/tools/quellmark-modem"
if [ ! -x "$program" ] || [ ! -x "$modem" ]; then
  cmake --build "$build" -j2 --target quellmark quellmark-modem
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$build_type" = Release ] || echo "warning: $build is a '$build_type' build, not Release" >&2

work=$(mktemp -d /tmp/quellmark-cpu-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
echo "N0CALL NONE" >QUORTONE.INI
: >quellmark.conf
[ -n "${RECEIVER:-}" ] && printf 'receiver=%s\n' "$RECEIVER" >>quellmark.conf
[ -n "${TOLERANCE:-}" ] && printf 'tolerance_hz=%s\n' "$TOLERANCE" >>quellmark.conf
"$modem" encode --text "HELLO WORLD" --seconds $((seconds + warmup + 10)) --out hello.wav

if [ "$platform" = xvfb ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt 2>xvfb.log &
  pids+=($!)
  for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
  [ -s display.txt ] || { echo "Xvfb did not start"; cat xvfb.log; exit 1; }
  export DISPLAY=":$(cat display.txt)"
  unset QT_QPA_PLATFORM
else
  export QT_QPA_PLATFORM=offscreen
fi

"$program" --capture-file hello.wav --print-validated ${DX_CALL:+--dx-call "$DX_CALL"} >validated.txt 2>program.log &
station=$!
pids=("$station" "${pids[@]}")

# utime + stime of the program, in clock ticks (fields 14 and 15 of stat;
# the command name in field 2 holds no spaces here).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$station/stat"; }
now() { date +%s.%N; }

sleep "$warmup"
kill -0 "$station" 2>/dev/null || { echo "the station ended early:"; cat program.log; exit 1; }
ticks0=$(cpu_ticks); t0=$(now); load0=$(cut -d' ' -f1 /proc/loadavg)
sleep "$seconds"
ticks1=$(cpu_ticks); t1=$(now); load1=$(cut -d' ' -f1-3 /proc/loadavg)
kill -TERM "$station"
wait "$station" || true

hz=$(getconf CLK_TCK)
if grep -q "HELLO WORLD" validated.txt; then decoded=yes; else decoded=no; fi
awk -v d="$((ticks1 - ticks0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v s="$seconds" -v p="$platform" \
    -v l0="$load0" -v l1="$load1" -v cores="$(nproc)" -v dec="$decoded" \
    -v rx="${RECEIVER:-standard} receiver${TOLERANCE:+, tolerance $TOLERANCE Hz}${DX_CALL:+, expecting $DX_CALL}" 'BEGIN {
  wall = t1 - t0
  printf "station CPU over %.1f s (%s, receive mode, signal present, %s): %.2f%% of one core\n", wall, p, rx, 100 * d / hz / wall
  printf "HELLO WORLD validated: %s\n", dec
  printf "load average: %s at start, %s (1/5/15 min) at end, on %d cores\n", l0, l1, cores
}'
[ "$decoded" = yes ] || { echo "the receiver never validated HELLO WORLD: the figure is not for a signal present"; exit 1; }
