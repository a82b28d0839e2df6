#!/bin/sh
# Switching accuracy of timed periods: runs the station offscreen for SECONDS
# (default 120) on 5-second periods with a scheduled transmission into a WAV
# file, then reads the log and prints how far each transmit start and stop
# lay from its UTC boundary (the log's time is taken once the station has
# switched: frames built, playback opened, PTT keyed or released).
# usage: bench/operating/switching.sh [SECONDS] [BUILD_DIR]
set -eu
seconds=${1:-120}
build=$(cd "${2:-build}" && pwd)
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
echo "N0CALL NONE" >QUORTONE.INI
"$build/tools/quellmark-modem" encode --seconds 1 --out idle.wav 2>/dev/null
QT_QPA_PLATFORM=offscreen "$build/run/quellmark" --station-dir . --capture-file idle.wav --playback-file sent.wav \
  --timed 5 --tx-first --transmit "CQ DE N0CALL" --exit-after "$seconds" 2>/dev/null
awk '$3 == "TX-ON" || $3 == "TX-OFF" {
    split($2, t, ":"); ms = int((t[3] * 1000) + 0.5) % 5000;
    if (ms > 2500) ms -= 5000;
    # The first start may come at once, when armed inside an own period.
    if ($3 == "TX-ON" && n[$3] == 0 && ms > 50) { next }
    n[$3]++; sum[$3] += ms; if (ms > max[$3]) max[$3] = ms; if (n[$3] == 1 || ms < min[$3]) min[$3] = ms }
  END { for (e in n) printf "%-7s %3d switches, offset from the boundary: min %d ms, mean %.1f ms, max %d ms\n",
                              e, n[e], min[e], sum[e] / n[e], max[e] }' quellmark.log
