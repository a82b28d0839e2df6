#!/usr/bin/env bash
# One trial of the sensitivity benchmark: one channel, then every receiver
# variant on the same file.
#   trial.sh MODEM SCORER WORKDIR VARIANTS INPUT TAG SEED [simulate options...]
# VARIANTS is a comma-separated list of "standard", "enhanced",
# "enhanced-expect" (with --expect $EXPECT_CALLS, default PA3ABC,G4XYZ),
# "enhanced-expect+MYCALL+DXCALL[+DXGRID]" (with --expect those calls),
# "enhanced-without-TECHNIQUE" and "enhanced-tolerance-HZ" (the enhanced
# receiver searching +-HZ); the text sent is read from INPUT with .txt
# for .wav. Prints one line per variant:
#   VARIANT TAG SEED CORRECT FALSE CER SLOTS LINE_WRONG WRONG_COPIES   (see FrameScore.cpp)
set -euo pipefail
modem=$1 scorer=$2 work=$3 variants=$4 input=$5 tag=$6 seed=$7
shift 7
text=$(cat "${input%.wav}.txt")
rx=$(mktemp "$work/rx.XXXXXX.wav")
"$modem" simulate --in "$input" --out "$rx" --seed "$seed" "$@" 2>/dev/null
for variant in ${variants//,/ }; do
  case $variant in
    standard) options=(--receiver standard) ;;
    enhanced) options=(--receiver enhanced) ;;
    enhanced-expect) options=(--receiver enhanced --expect "${EXPECT_CALLS:-PA3ABC,G4XYZ}") ;;
    enhanced-expect+*) calls=${variant#enhanced-expect+}; options=(--receiver enhanced --expect "${calls//+/,}") ;;
    enhanced-without-*) options=(--receiver enhanced --enhanced-without "${variant#enhanced-without-}") ;;
    enhanced-tolerance-*) options=(--receiver enhanced --tolerance "${variant#enhanced-tolerance-}") ;;
    *) echo "trial.sh: unknown variant $variant" >&2; exit 2 ;;
  esac
  echo "$variant $tag $seed $("$modem" decode "$rx" --json "${options[@]}" | "$scorer" "$text")"
done
rm -f "$rx"
