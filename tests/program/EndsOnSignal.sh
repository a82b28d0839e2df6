#!/bin/sh
# Starts the station program in an empty working directory (so that start-up
# stops in its "No Configuration File" box), sends it a termination signal and
# expects it to end normally: the signal reaches the event loop, ends the open
# box's loop and the program shuts the station down, instead of the default
# action killing it.
# usage: EndsOnSignal.sh PROGRAM TERM|INT|HUP|QUIT
set -eu
program=$1
signal=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
QT_QPA_PLATFORM=offscreen "$program" >/dev/null 2>&1 &
pid=$!
# Wait until the program has blocked the termination signals (SIGHUP, SIGINT
# and SIGQUIT are bits 1 to 3, SIGTERM bit 15 of the blocked mask); from then
# on a signal is queued for it.
tries=0
while :; do
  mask=$(awk '/^SigBlk:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$mask" ] && [ $(( 0x$mask & 0x4007 )) -eq $(( 0x4007 )) ]; then break; fi
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ]; then echo "program did not start"; kill -KILL "$pid"; exit 1; fi
  sleep 0.05
done
kill "-$signal" "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then echo "program ended with status $status"; exit 1; fi
echo "program ended normally after SIG$signal"
