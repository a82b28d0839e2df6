#!/bin/sh
# Runs the station program with no display at all and expects it to end with
# the given status, having written exactly one line to stderr that contains
# the given text, before any window could open.
# usage: StartErrors.sh PROGRAM STATUS TEXT [ARGUMENTS...]
set -u
program=$1
expected_status=$2
expected_text=$3
shift 3
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >out.txt 2>err.txt || status=$?
if [ "$status" -ne "$expected_status" ]; then
  echo "expected status $expected_status, got $status"; cat err.txt; exit 1
fi
lines=$(wc -l <err.txt)
if [ "$lines" -ne 1 ]; then echo "expected one line on stderr, got $lines:"; cat err.txt; exit 1; fi
if ! grep -qF -- "$expected_text" err.txt; then
  echo "stderr does not mention \"$expected_text\":"; cat err.txt; exit 1
fi
if [ -s out.txt ]; then echo "unexpected output:"; cat out.txt; exit 1; fi
echo "refused with status $status: $(cat err.txt)"
