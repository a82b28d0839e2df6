#!/bin/sh
# One golden recording decodes to exactly the output recorded beside it (and,
# given an expected PNG, draws exactly that waterfall). Further arguments go
# to decode (the enhanced receiver's goldens: --receiver enhanced --pings).
#   DecodesAsRecorded.sh MODEM RECORDING.wav EXPECTED.json EXPECTED-waterfall.png|- [DECODE-ARG...]
set -u
modem=$1 recording=$2 expected=$3 waterfall=$4
shift 4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ "$waterfall" != "-" ]; then
  "$modem" decode "$recording" --json "$@" --waterfall "$tmp/waterfall.png" >"$tmp/out.json" || exit 1
  cmp "$waterfall" "$tmp/waterfall.png" || { echo "waterfall differs from $waterfall"; exit 1; }
else
  "$modem" decode "$recording" --json "$@" >"$tmp/out.json" || exit 1
fi
if ! cmp -s "$expected" "$tmp/out.json"; then
  echo "decode of $recording differs from $expected:"
  diff "$expected" "$tmp/out.json"
  exit 1
fi
