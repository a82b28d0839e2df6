#!/usr/bin/env bash
# One trial of the sensitivity benchmark: channel, decode, score.
#   trial.sh MODEM SCORER TEXT WORKDIR INPUT TAG SEED [simulate options...]
# prints "TAG SEED CORRECT FALSE CER" (see FrameScore.cpp).
set -euo pipefail
modem=$1 scorer=$2 text=$3 work=$4 input=$5 tag=$6 seed=$7
shift 7
rx=$(mktemp "$work/rx.XXXXXX.wav")
"$modem" simulate --in "$input" --out "$rx" --seed "$seed" "$@" 2>/dev/null
score=$("$modem" decode "$rx" --json | "$scorer" "$text")
rm -f "$rx"
echo "$tag $seed $score"
