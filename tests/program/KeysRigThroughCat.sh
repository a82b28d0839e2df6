#!/bin/sh
# The station program keying a rig through Hamlib's network client against
# rigctld's dummy rig: PTT is on while it transmits and off after it ends,
# whichever way it ends. "saved": the rig is named in the station's
# quellmark.conf instead of on the command line, and the program exits.
# "full": the recording cannot grow past 40 KiB, as on a full disk; the
# station says why, releases PTT and runs on. "KILL": the station is killed
# while keyed, where nothing of it can run; its PTT guardian releases the
# rig within a second.
# usage: KeysRigThroughCat.sh PROGRAM MODEM exit|TERM|HUP|QUIT|fail|saved|full|KILL
set -eu
program=$1
modem=$2
way=$3
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(mktemp -d)
rigctld_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
  [ -n "$rigctld_pid" ] && kill "$rigctld_pid" 2>/dev/null && wait "$rigctld_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
cd "$workdir"

. "$here/rigctld.sh"
# Waits up to ten seconds for the rig to report PTT $1.
wait_for_ptt() {
  tries=0
  while [ "$(ptt)" != "$1" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "rig never reported PTT $1 (last: $(ptt))"; exit 1; fi
    sleep 0.1
  done
}

start_rigctld 7 || exit 1

echo "N0CALL NONE" >QUORTONE.INI
"$modem" encode --seconds 1 --out idle.wav
if [ "$way" = saved ]; then
  printf 'ptt=cat\nrig_model=2\nrig_port=127.0.0.1:%s\n' "$port" >quellmark.conf
  set -- --capture-file idle.wav --playback-file sent.wav --transmit "HELLO WORLD"
else
  set -- --ptt cat --rig-model 2 --rig-port "127.0.0.1:$port" --capture-file idle.wav --playback-file sent.wav \
    --transmit "HELLO WORLD"
fi
case "$way" in
  exit|saved) set -- "$@" --exit-after 5 ;;
  fail) set -- "$@" --fail-after 4 ;;
  full) set -- "$@" --exit-after 10 ;;
esac
if [ "$way" = full ]; then
  # SIGXFSZ ignored, so that the write fails instead of ending the program.
  (trap '' XFSZ; ulimit -f 80; QT_QPA_PLATFORM=offscreen exec "$program" "$@") >out.txt 2>err.txt &
else
  QT_QPA_PLATFORM=offscreen "$program" "$@" >out.txt 2>err.txt &
fi
program_pid=$!
wait_for_ptt 1
echo "PTT on while transmitting"
case "$way" in
  KILL)
    kill -KILL "$program_pid"
    killed=$(date +%s%N)
    tries=0
    while [ "$(ptt)" != 0 ]; do
      tries=$((tries + 1))
      if [ "$tries" -gt 20 ]; then echo "PTT still on 2 s after SIGKILL: $(ptt)"; exit 1; fi
      sleep 0.05
    done
    released=$(( ($(date +%s%N) - killed) / 1000000 ))
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    if [ "$released" -gt 1000 ]; then echo "PTT released $released ms after SIGKILL (more than 1 s)"; exit 1; fi
    said="ended without releasing PTT; CAT (Hamlib rig model 2 on 127.0.0.1:$port) released"
    tries=0
    while ! grep -qF "$said" err.txt; do
      tries=$((tries + 1))
      if [ "$tries" -gt 40 ]; then echo "the guardian did not say so:"; cat err.txt; exit 1; fi
      sleep 0.05
    done
    echo "PTT released $released ms after SIGKILL by the guardian"
    exit 0 ;;
  TERM|HUP|QUIT) kill "-$way" "$program_pid" ;;
  fail)
    # The error box waits for the operator; PTT is already released under it.
    wait_for_ptt 0
    echo "PTT off after the escaped error, with its box open"
    kill -TERM "$program_pid" ;;
  full)
    wait_for_ptt 0
    if ! kill -0 "$program_pid" 2>/dev/null; then echo "the program ended instead of releasing PTT"; exit 1; fi
    echo "PTT off after the recording's disk filled, the program still running" ;;
esac
status=0
wait "$program_pid" || status=$?
program_pid=
if [ "$status" -ne 0 ]; then echo "program ended with status $status"; cat err.txt; exit 1; fi
if [ "$(ptt)" != 0 ]; then echo "PTT left on after the program ended ($way): $(ptt)"; exit 1; fi
echo "PTT off after the program ended ($way)"
case "$way" in
  exit|saved|TERM|HUP|QUIT)
    if ! grep ' TX-OFF ' quellmark.log | tail -n 1 | grep -q 'by=exit'; then
      echo "the log does not end the transmission with TX-OFF by=exit:"; cat quellmark.log; exit 1
    fi
    echo "logged: $(grep ' TX-OFF ' quellmark.log | tail -n 1)" ;;
esac
if [ "$way" = full ]; then
  for expected in "cannot write \"sent.wav\": File too large" "audio output stopped"; do
    if ! grep -qF "$expected" err.txt; then echo "standard error does not say \"$expected\":"; cat err.txt; exit 1; fi
  done
  if ! grep "ERROR" quellmark.log | grep -qF "cannot write"; then echo "the log does not say so:"; cat quellmark.log; exit 1; fi
  if [ "$(stat -c %s sent.wav)" -gt 40960 ]; then echo "sent.wav grew past the limit"; exit 1; fi
  "$modem" decode sent.wav >/dev/null
  echo "the write error is on standard error and in the log; sent.wav is readable"
fi
