#!/usr/bin/env bash
# Sensitivity of both receivers, measured through the channel simulator on
# the same files.
#
#   bench/sensitivity/run.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR holds a built quellmark-modem (default: build); OUT_DIR gets the
# tables (summary.md and CSV) and the plot (default: BUILD_DIR/sensitivity).
# Trial counts: TRIALS (default 8) per point of the static sweeps, FADING_TRIALS
# (default 4) per point of the fading sweeps (one path and two paths 2 ms apart), SHIFT_TRIALS (default 4) per
# point of the offset and clock sweeps, PING_TRIALS (default 20) per ping
# point, STARTS (default 200) noise-free transmissions with random start,
# NOISE_SECONDS (default 3600) per each of the two pure-noise runs,
# CALLSIGN_TRIALS (default 100) per point of the callsign texts,
# OFFSET_TRIALS (default 8) per point of the frequency-search and
# interference sweeps. PARTS (a comma-separated list, default all) runs only
# some parts: base (the sweeps above), callsigns (texts full of callsigns and
# a locator, -4 to +3 dB: trials ending with a wrong slot, wrong payloads),
# offset (the continuous text 0 to 400 Hz off, -4.5 to 0 dB in 0.5 dB steps,
# with the tolerance at its default and at 400 Hz, the standard receiver also
# at +2 to +9 dB; false frames in the pure
# noise against the tolerance), interference (the continuous text beside a
# carrier 10 dB above it at 1000 Hz, and beside clicks 20 dB above it, one a
# second, the same SNRs; false frames in pure noise with both), expect (the
# enhanced receiver with and without --expect PA3ABC,G4XYZ,JO22 on the other
# station's "PA3ABC G4XYZ 26 26", static and 1 Hz fading, EXPECT_TRIALS
# (default 24) a point; six other stations' texts, three of them look-alikes,
# and EXPECT_NOISE_SECONDS
# (default 3600) of noise twice, for wrong copies), expect-texts (the same
# static sweep, -12 to -1 dB, and the 1 Hz one, -10 to +2 dB, in 1 dB steps, on each text of
# EXPECT_TEXTS, EXPECT_TEXT_TRIALS (default 24) a point). EXPECT_TEXTS is a
# ';'-separated list of "MYCALL,DXCALL[,DXGRID]:TEXT" (the other station
# DXCALL sending TEXT; the calls given to --expect); by default the other
# station's messages of a contact as the contact templates make them (both
# regions, rogers, 73, the grid, longer calls). Runs JOBS (default 2)
# trials at a time (under nice).
#
# Definitions (also in docs/performance.md):
#  - every trial has its own noise seed and its own lead, so that block and
#    element timing start anywhere;
#  - continuous sweeps send an 80-character text (frames "0" to "9") for 20 s;
#    frames validated: the frames validated with the right payload (slots
#    plus duplicates), over those the best noise-free decode delivers;
#  - message sweeps send a 27-character text (four frames) for 20 s; a trial
#    succeeds when each of the four frames arrived right at least once;
#  - wrong payloads: validated frames whose payload was not sent, over all
#    validated frames; a wrong line: the final message line shows a wrong slot;
#  - a ping succeeds when at least one frame is validated with the right payload;
#    pings meet the 80-character text (tag ping) and the message text (tag
#    pings: 200 ms at +20 dB and 500 ms at +10 dB);
#  - false frames: valid frames of any content decoded from pure noise;
#  - the enhanced-without-X variants decode the same files with one technique
#    left out, to measure what each gives;
#  - callsign texts: "CQ CQ DE SP9ABC SP9ABC JO90" and "SP9ABC OK1XYZ 27 27"
#    for 20 s, whose callsign digits offer false frame starts.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/sensitivity}
trials=${TRIALS:-8}
fadingTrials=${FADING_TRIALS:-4}
shiftTrials=${SHIFT_TRIALS:-4}
pingTrials=${PING_TRIALS:-20}
starts=${STARTS:-200}
noiseSeconds=${NOISE_SECONDS:-3600}
callsignTrials=${CALLSIGN_TRIALS:-100}
offsetTrials=${OFFSET_TRIALS:-8}
expectTrials=${EXPECT_TRIALS:-24}
expectNoiseSeconds=${EXPECT_NOISE_SECONDS:-3600}
parts=${PARTS:-all}
modem=$build/tools/quellmark-modem
trial=$root/bench/sensitivity/trial.sh
long="CQ CQ DE DL1ABC QUELLMARK METEOR SCATTER TEST 0123456789 RRR 73 GOOD LUCK SK ZXW"
short="CQ DE DL1ABC QUELLMARK TEST"
both=standard,enhanced
frameAblations=enhanced-without-coherent,enhanced-without-long-reach,enhanced-without-choice,enhanced-without-rivals,enhanced-without-repeats,enhanced-without-retrack
messageAblations=enhanced-without-combining,enhanced-without-coherent

[ -x "$modem" ] || { echo "run.sh: $modem is not built" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "run.sh: gnuplot is missing (scripts/install-deps.sh)" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$SECONDS

c++ -std=c++20 -O2 -I"$root" -o "$work/frame-score" "$root/bench/sensitivity/FrameScore.cpp" "$root/core/FrameCheck.cpp"
encode() { printf '%s' "$2" >"$work/$1.txt"; "$modem" encode --out "$work/$1.wav" --text "$2" --seconds "$3" 2>/dev/null; }
encode continuous "$long" 20
encode message "$short" 20
encode burst "$long" 5
encode burst4 "$short" 5
encode start "$long" 6
wants() { [[ ",$parts," == *",all,"* || ",$parts," == *",$1,"* ]]; }
if wants base || wants offset || wants interference; then encode noise "$long" "$noiseSeconds"; fi
if wants callsigns; then
  encode callsignsA "CQ CQ DE SP9ABC SP9ABC JO90" 20
  encode callsignsB "SP9ABC OK1XYZ 27 27" 20
fi
# Other stations: other calls and reports, and look-alikes of the expected
# texts (a call one character off, the partner calling another station).
others=("OK1ABC DL2XY 27 27" "PA3ABC OK1XYZ RR JO22" "G4XYZ PA3ABD R36 R36" "PA3ABC G4XYY R26 R26"
        "PA3ABD G4XYZ 27 27" "73 G4XYY")
if wants expect; then
  encode partner "PA3ABC G4XYZ 26 26" 20
  for t in "${!others[@]}"; do encode "other$t" "${others[$t]}" 20; done
  encode expectNoise "PA3ABC G4XYZ 26 26" "$expectNoiseSeconds"
fi
export EXPECT_CALLS=PA3ABC,G4XYZ,JO22
# The other station's contact messages, each with the calls given to --expect.
defaultTexts="PA3ABC,G4XYZ,JO22:PA3ABC G4XYZ R27 R27;PA3ABC,G4XYZ,JO22:RRRR RRRR G4XYZ;PA3ABC,G4XYZ,JO22:73 G4XYZ"
defaultTexts+=";PA3ABC,G4XYZ,JO22:PA3ABC G4XYZ RR JO22;PA3ABC,G4XYZ,JO22:PA3ABC G4XYZ JO22;PA3ABC,G4XYZ,JO22:PA3ABC G4XYZ"
defaultTexts+=";OK1ABCD,DL1ABC/P:OK1ABCD DL1ABC/P 38 38;OK1ABCD,DL1ABC/P:OK1ABCD DL1ABC/P R38 R38"
defaultTexts+=";W1XYZ,K9ABC,EN52:W1XYZ K9ABC 27;W1XYZ,K9ABC,EN52:R27;W1XYZ,K9ABC,EN52:RRR;W1XYZ,K9ABC,EN52:RR EN52"
expectTexts=${EXPECT_TEXTS:-$defaultTexts}
expectTextTrials=${EXPECT_TEXT_TRIALS:-24}
if wants expect-texts; then
  IFS=';' read -r -a textList <<<"$expectTexts"
  for i in "${!textList[@]}"; do
    entry=${textList[$i]}
    [[ $entry == *:* ]] || { echo "run.sh: EXPECT_TEXTS entry \"$entry\" is not CALLS:TEXT" >&2; exit 2; }
    encode "expectText$i" "${entry#*:}" 20
  done
fi

# Lead of trial `seed`: 0.5 s plus a spread over one 2048-sample block.
lead() { awk -v s="$1" 'BEGIN { printf "%.4f", 0.5 + (s * 0.0617) % 0.1858 }'; }

jobs=$work/jobs
: >"$jobs"
# Each job belongs to the part named last.
part=base
add() { if wants "$part"; then printf '%s\n' "$*" >>"$jobs"; fi; }
# The noise-free references, for every part that counts frames against them.
if wants base || wants offset || wants interference; then
  for seed in 1 2 3; do
    printf '%s\n' "$both $work/continuous.wav ref $seed --lead $(lead "$seed")" >>"$jobs"
    printf '%s\n' "$both $work/message.wav ref4 $seed --lead $(lead "$seed")" >>"$jobs"
  done
fi
for seed in $(seq 1 "$trials"); do
  for snr in -10 -9 $(seq -8 12) 14 16 18 20; do
    variants=$both
    [ "$snr" -ge -6 ] && [ "$snr" -le 4 ] && variants=$both,$frameAblations
    add "$variants $work/continuous.wav cont:$snr $seed --snr $snr --lead $(lead "$seed")"
  done
  for snr in $(seq -20 4); do
    variants=$both
    [ "$snr" -le -4 ] && variants=$both,$messageAblations
    add "$variants $work/message.wav msg:$snr $seed --snr $snr --lead $(lead "$seed")"
  done
done
for seed in $(seq 1 "$fadingTrials"); do
  for hz in 1 5; do
    for snr in $(seq -6 2 20); do add "$both $work/continuous.wav f$hz:$snr $seed --snr $snr --lead $(lead "$seed") --fading $hz"; done
    for snr in $(seq -20 2 8); do add "$both $work/message.wav m$hz:$snr $seed --snr $snr --lead $(lead "$seed") --fading $hz"; done
    # The same through two paths 2 ms apart, fading independently.
    two="--fading $hz --fading-paths 2 --path-delay 2"
    for snr in $(seq -6 2 20); do add "$both $work/continuous.wav tp$hz:$snr $seed --snr $snr --lead $(lead "$seed") $two"; done
    for snr in $(seq -20 2 8); do add "$both $work/message.wav tm$hz:$snr $seed --snr $snr --lead $(lead "$seed") $two"; done
  done
done
for seed in $(seq 1 "$shiftTrials"); do
  for snr in $(seq -4 10); do
    add "$both,enhanced-without-frequency $work/continuous.wav hz100:$snr $seed --snr $snr --lead $(lead "$seed") --freq-offset 100"
    add "$both $work/continuous.wav ppm500:$snr $seed --snr $snr --lead $(lead "$seed") --clock-ppm 500"
  done
done
# Ping starts spread over 2 s, more than one cycle of the 80-character text, so
# that pings meet every part of the message (and any block timing).
for seed in $(seq 1 "$pingTrials"); do
  at=$(awk -v s="$seed" 'BEGIN { printf "%.4f", 1 + (s * 0.61803) % 1 * 2 }')
  for peak in 0 10 20; do
    for length in 0.1 0.2 0.3 0.5 1; do add "$both $work/burst.wav ping:$peak:$length $seed --ping $at:$length:$peak"; done
  done
  add "$both $work/burst.wav pingf1:10:0.5 $seed --ping $at:0.5:10 --fading 1"
  # The same starts on the shorter message text: fewer, shorter frames.
  add "$both $work/burst4.wav pings:20:0.2 $seed --ping $at:0.2:20"
  add "$both $work/burst4.wav pings:10:0.5 $seed --ping $at:0.5:10"
done
# Noise-free transmissions starting anywhere in 1 s (any block and element timing).
for seed in $(seq 1 "$starts"); do
  add "$both,enhanced-without-retrack $work/start.wav start $seed --lead $(awk -v s="$seed" 'BEGIN { printf "%.5f", (s * 0.61803) % 1 }')"
done
# Pure noise: the one 6 ms ping at -80 dB sets the noise level and nothing else.
add "$both $work/noise.wav noise 1001 --ping 0:0.006:-80"
add "$both $work/noise.wav noise 1002 --ping 0:0.006:-80"
part=expect
withExpect=enhanced,enhanced-expect
for seed in 1 2 3; do add "$withExpect $work/partner.wav refx $seed --lead $(lead "$seed")"; done
for seed in $(seq 1 "$expectTrials"); do
  for snr in $(seq -12 -1); do add "$withExpect $work/partner.wav xs:$snr $seed --snr $snr --lead $(lead "$seed")"; done
  for snr in $(seq -10 2 4); do
    add "$withExpect $work/partner.wav xf:$snr $seed --snr $snr --lead $(lead "$seed") --fading 1"
  done
  for snr in $(seq -10 4 10); do
    for t in "${!others[@]}"; do add "$withExpect $work/other$t.wav xo$t:$snr $seed --snr $snr --lead $(lead "$seed")"; done
  done
done
add "$withExpect $work/expectNoise.wav xn 1003 --ping 0:0.006:-80"
add "$withExpect $work/expectNoise.wav xn 1004 --ping 0:0.006:-80"
# The same sweeps on each of EXPECT_TEXTS (tags tr, ts, tf with the text's
# number), with and without --expect its calls ("+" for "," in the variant).
part=expect-texts
if wants expect-texts; then
  for i in "${!textList[@]}"; do
    calls=${textList[$i]%%:*}
    variants="enhanced,enhanced-expect+${calls//,/+}"
    input=$work/expectText$i.wav
    for seed in 1 2 3; do add "$variants $input tr$i $seed --lead $(lead "$seed")"; done
    for seed in $(seq 1 "$expectTextTrials"); do
      for snr in $(seq -12 -1); do add "$variants $input ts$i:$snr $seed --snr $snr --lead $(lead "$seed")"; done
      for snr in $(seq -10 2); do add "$variants $input tf$i:$snr $seed --snr $snr --lead $(lead "$seed") --fading 1"; done
    done
  done
fi
part=callsigns
for seed in $(seq 1 "$callsignTrials"); do
  for snr in -4 -3 -2.5 -2 -1.5 -1 -0.5 0 1 2 3; do
    for t in A B; do add "$both $work/callsigns$t.wav cs$t:$snr $seed --snr $snr --lead $(lead "$seed")"; done
  done
done
# The frequency search: the 50 % point per frame at each offset, with the
# tolerance at its default (200 Hz) and at 400 Hz; the pure noise decoded
# at every tolerance (the false frames must not grow with it).
part=offset
tolerances=enhanced-tolerance-50,enhanced-tolerance-100,enhanced-tolerance-200,enhanced-tolerance-400
halfSteps="-4.5 -4 -3.5 -3 -2.5 -2 -1.5 -1 -0.5 0"
# The standard receiver's own range (it searches no frequency).
standardSteps="2 3 4 5 6 7 8 9"
for seed in $(seq 1 "$offsetTrials"); do
  for hz in 0 150 300 400 -300; do
    for snr in $halfSteps; do
      add "$both,enhanced-tolerance-400 $work/continuous.wav off$hz:$snr $seed --snr $snr --lead $(lead "$seed") --freq-offset $hz"
    done
    for snr in $standardSteps; do
      add "standard $work/continuous.wav off$hz:$snr $seed --snr $snr --lead $(lead "$seed") --freq-offset $hz"
    done
  done
done
add "$tolerances $work/noise.wav noisetol 1001 --ping 0:0.006:-80"
add "$tolerances $work/noise.wav noisetol 1002 --ping 0:0.006:-80"
# Interference: the same sweep beside a carrier 10 dB above the signal
# between the tones, and beside clicks 20 dB above it, one a second; pure
# noise (a 6 ms ping at -10 dB) with the same carrier and clicks at 0 and
# +10 dB over the noise in 2500 Hz.
part=interference
withAndWithout=$both,enhanced-without-interference
for seed in $(seq 1 "$offsetTrials"); do
  for snr in $halfSteps; do
    add "$withAndWithout $work/continuous.wav quiet:$snr $seed --snr $snr --lead $(lead "$seed")"
    add "$withAndWithout $work/continuous.wav carrier:$snr $seed --snr $snr --lead $(lead "$seed") --carrier 1000:10"
    add "$withAndWithout $work/continuous.wav clicks:$snr $seed --snr $snr --lead $(lead "$seed") --impulses 1:20"
  done
  for snr in $standardSteps; do
    add "standard $work/continuous.wav quiet:$snr $seed --snr $snr --lead $(lead "$seed")"
    add "standard $work/continuous.wav carrier:$snr $seed --snr $snr --lead $(lead "$seed") --carrier 1000:10"
    add "standard $work/continuous.wav clicks:$snr $seed --snr $snr --lead $(lead "$seed") --impulses 1:20"
  done
done
add "$withAndWithout $work/noise.wav noisei 1001 --snr -10 --ping 0:0.006 --carrier 1000:10 --impulses 1:20"
add "$withAndWithout $work/noise.wav noisei 1002 --snr -10 --ping 0:0.006 --carrier 1000:10 --impulses 1:20"

echo "run.sh: $(wc -l <"$jobs") trials" >&2
nice xargs -P "${JOBS:-2}" -L 1 "$trial" "$modem" "$work/frame-score" "$work" <"$jobs" >"$work/results"
cp "$work/results" "$out/trials.txt"

awk -v out="$out" -v expectTexts="$expectTexts" -v otherTexts="${#others[@]}" -v otherList="$(IFS=';'; echo "${others[*]}")" -v noiseHours="$(awk -v s="$noiseSeconds" 'BEGIN { print 2 * s / 3600 }')" \
  -f "$root/bench/sensitivity/tables.awk" "$work/results"
wants base && gnuplot -e "dir='$out'" "$root/bench/sensitivity/plot.gp"
echo "run.sh: done in $((SECONDS - started)) s; tables and plot in $out" >&2
