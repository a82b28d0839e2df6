#!/usr/bin/env bash
# Sensitivity of the receiver, measured through the channel simulator.
#
#   bench/sensitivity/run.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR holds a built quellmark-modem (default: build); OUT_DIR gets the
# tables (Markdown and CSV) and the plot (default: BUILD_DIR/sensitivity).
# TRIALS (default 20) sets the trials per point, SHIFT_TRIALS (default 10)
# those of the offset and clock sweeps, NOISE_SECONDS (default 1800) the
# length of each of the two pure-noise runs. Runs two trials at a time.
#
# Definitions (also in docs/performance.md):
#  - every trial sends the same 80-character text (ten frames "0" to "9",
#    repeated) and uses its own noise seed and its own lead, so that block
#    and element timing start anywhere;
#  - fraction of frames validated: the frames validated with the right
#    payload (slots plus duplicates), over those a noise-free channel
#    delivers from the same transmission with the same lead;
#  - CER: edit distance of the crude text against the best-matching stretch
#    of the transmitted character stream, over the longer of the two;
#  - a ping succeeds when at least one frame is validated with the right
#    payload;
#  - false frames: valid frames of any content decoded from pure noise.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/sensitivity}
trials=${TRIALS:-20}
shiftTrials=${SHIFT_TRIALS:-10}
noiseSeconds=${NOISE_SECONDS:-1800}  # of each of the two pure-noise runs
modem=$build/tools/quellmark-modem
trial=$root/bench/sensitivity/trial.sh
pingLengths="0.02 0.05 0.1 0.2 0.3 0.5 0.7 1 1.5 2"
text="CQ CQ DE DL1ABC QUELLMARK METEOR SCATTER TEST 0123456789 RRR 73 GOOD LUCK SK ZXW"

[ -x "$modem" ] || { echo "run.sh: $modem is not built" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "run.sh: gnuplot is missing (scripts/install-deps.sh)" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$SECONDS

c++ -std=c++20 -O2 -I"$root" -o "$work/frame-score" "$root/bench/sensitivity/FrameScore.cpp" "$root/core/FrameCheck.cpp"
scorer=$work/frame-score
"$modem" encode --out "$work/continuous.wav" --text "$text" --seconds 20
"$modem" encode --out "$work/burst.wav" --text "$text" --seconds 5
"$modem" encode --out "$work/noise-carrier.wav" --text "$text" --seconds "$noiseSeconds"

# Lead of trial `seed`: 0.5 s plus a spread over one 2048-sample block.
lead() { awk -v s="$1" 'BEGIN { printf "%.4f", 0.5 + (s * 0.0617) % 0.1858 }'; }

jobs=$work/jobs
: >"$jobs"
add() { printf '%s\n' "$*" >>"$jobs"; }
for seed in $(seq 1 "$trials"); do
  add "$work/continuous.wav ref $seed --lead $(lead "$seed")"
  for snr in $(seq -10 20); do add "$work/continuous.wav snr:$snr $seed --snr $snr --lead $(lead "$seed")"; done
  for peak in 0 10 20; do
    for length in $pingLengths; do
      at=$(awk -v s="$seed" 'BEGIN { printf "%.4f", 1 + (s * 0.0617) % 0.1858 }')
      add "$work/burst.wav ping:$peak:$length $seed --ping $at:$length:$peak"
    done
  done
done
for seed in $(seq 1 "$shiftTrials"); do
  for snr in $(seq 2 12); do
    for hz in 10 20 30 40 50; do add "$work/continuous.wav hz:$hz:$snr $seed --snr $snr --lead $(lead "$seed") --freq-offset $hz"; done
    for ppm in 100 200 300 400 500; do add "$work/continuous.wav ppm:$ppm:$snr $seed --snr $snr --lead $(lead "$seed") --clock-ppm $ppm"; done
  done
done
# Pure noise: the one 6 ms ping at -80 dB sets the noise level and nothing else.
add "$work/noise-carrier.wav noise 1001 --ping 0:0.006:-80"
add "$work/noise-carrier.wav noise 1002 --ping 0:0.006:-80"

echo "run.sh: $(wc -l <"$jobs") trials" >&2
xargs -P 2 -L 1 "$trial" "$modem" "$scorer" "$text" "$work" <"$jobs" >"$work/results"
cp "$work/results" "$out/trials.txt"

# Tables and plot.
awk -v out="$out" -v noiseHours="$(awk -v s="$noiseSeconds" 'BEGIN { print 2 * s / 3600 }')" -v pingLengths="$pingLengths" -f "$root/bench/sensitivity/tables.awk" "$work/results"
gnuplot -e "dir='$out'" "$root/bench/sensitivity/plot.gp"
echo "run.sh: done in $((SECONDS - started)) s; tables and plot in $out" >&2
