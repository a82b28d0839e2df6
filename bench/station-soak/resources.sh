#!/usr/bin/env bash
# The whole station for a long run with the enhanced receiver, timed periods
# and every receive period recorded: what it holds and writes over time.
# A meteor-scatter recording (pings of a message over noise) of the run's
# length is replayed at the real rate through --capture-file under Xvfb; the
# station's resident memory, open descriptors and threads, the log and the
# recordings folder are sampled every minute, and their growth per hour is
# taken from the second minute (after start-up) to the end. Not part of CI.
#
#   [RECEIVER=standard] bench/station-soak/resources.sh [seconds] [build dir]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-1800}
build=$(cd "${2:-$repo/build}" && pwd)
modem="$build/tools/quellmark-modem"

work=$(mktemp -d /tmp/quellmark-resources-XXXXXX)
station=
trap 'kill "$station" 2>/dev/null || true; rm -rf "$work"' EXIT
station=
# Four minutes of a ping of 0.5 s every 4 s over noise (simulate makes at
# most 64 pings a file), repeated for the run's length.
"$modem" encode --out "$work/clean.wav" --text "G4XYZ PA3ABC 26 26" --seconds 240 >/dev/null
pings=()
for ((at = 2; at < 240; at += 4)); do pings+=(--ping "$at:0.5"); done
"$modem" simulate --in "$work/clean.wav" --out "$work/train.wav" --snr 10 --seed 7 "${pings[@]}" >/dev/null
copies=()
for ((i = 0; i <= seconds / 240; ++i)); do copies+=("$work/train.wav"); done
sox "${copies[@]}" "$work/signal.wav"
rm "$work/clean.wav" "$work/train.wav"
printf 'N0CALL NONE' >"$work/QUORTONE.INI"
printf 'receiver=%s\n' "${RECEIVER:-enhanced}" >"$work/quellmark.conf"

xvfb-run -a "$build/run/quellmark" --station-dir "$work" --capture-file "$work/signal.wav" \
  --timed 30 --save all --exit-after "$seconds" >/dev/null 2>"$work/stderr.txt" &
runner=$!
# The station is xvfb-run's grandchild: find it by its folder.
station=
for _ in $(seq 100); do
  station=$(pgrep -f -- "--station-dir $work" | while read -r pid; do
    [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = quellmark ] && echo "$pid"; done | head -n 1) || true
  [ -n "$station" ] && break
  sleep 0.2
done
[ -n "$station" ] || { echo "resources: the station did not start"; cat "$work/stderr.txt"; exit 1; }

sample() {  # minute: rss_kb fds threads log_bytes recordings_bytes
  local rss fds threads log rec
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$station/status" 2>/dev/null || echo 0)
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$station/status" 2>/dev/null || echo 0)
  fds=$(ls "/proc/$station/fd" 2>/dev/null | wc -l)
  log=$(stat -c %s "$work/quellmark.log" 2>/dev/null || echo 0)
  rec=$(du -sb "$work/recordings" 2>/dev/null | cut -f1 || echo 0)
  echo "$1 $rss $fds $threads $log ${rec:-0}"
}

echo "minute rss_kb fds threads log_bytes recordings_bytes"
minutes=$((seconds / 60))
for minute in $(seq 1 "$((minutes - 1))"); do
  sleep 60
  sample "$minute" | tee -a "$work/samples.txt"
done
sleep 30
sample "$minutes" | tee -a "$work/samples.txt"
wait "$runner" || true
awk 'NR == 2 { m0 = $1; r0 = $2; f0 = $3; t0 = $4; l0 = $5; c0 = $6 }
     { m = $1; r = $2; f = $3; t = $4; l = $5; c = $6 }
     END {
       h = (m - m0) / 60
       printf "resources: from minute %d to %d: RSS %+.2f MB/h (%d kB at the end), descriptors %+d, threads %+d, " \
              "log %.1f KB/h, recordings %.1f MB/h\n", m0, m, (r - r0) / 1024 / h, r, f - f0, t - t0,
              (l - l0) / 1024 / h, (c - c0) / 1048576 / h
     }' "$work/samples.txt"
