#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 30) from its
# seed corpus, after replaying every input kept under fuzz/regressions/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# As many targets run at once as there are processors. The corpus grows in
# build-fuzz/corpus/TARGET between runs; a crash or a hang leaves its input in
# build-fuzz/crashes/ and makes the script fail. Each target's figures
# (inputs run, rate, coverage, wall time) are printed, with the build's time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(decode_fuzz enhanced_decode_fuzz config_file_fuzz settings_file_fuzz recording_reader_fuzz
                                   rig_list_search_fuzz tool_command_line_fuzz station_command_line_fuzz
                                   udp_inbound_fuzz)
dir=build-fuzz

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Light optimisation and line tables only: quick to build, and the
# sanitizers' reports still name file and line.
build_started=$SECONDS
if ! { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
         -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
         -DQUELLMARK_FUZZ=ON -DQUELLMARK_SANITIZE=address,undefined -DQUELLMARK_GUI=OFF \
         -DQUELLMARK_BENCH=OFF "${launcher[@]}" &&
       cmake --build "$dir" -j"$(nproc)" --target fuzz_targets; } >"$dir.log" 2>&1; then
  tail -n 40 "$dir.log"
  echo "fuzz: build failed"
  exit 1
fi
echo "fuzz: fuzz targets built in $((SECONDS - build_started)) s"

# Seeds: the golden recordings when there are, and a few small files of every
# kind the tool reads, made here.
seed() {  # target, name, then printf arguments
  local target=$1 name=$2
  shift 2
  mkdir -p "$dir/corpus/$target"
  # shellcheck disable=SC2059
  printf -- "$@" >"$dir/corpus/$target/$name"
}
modem=$dir/tools/quellmark-modem
audio=$dir/corpus/decode_fuzz
mkdir -p "$audio" "$dir/crashes" "$dir/corpus/enhanced_decode_fuzz" "$dir/corpus/recording_reader_fuzz"
if [ ! -e "$audio/hello.wav" ]; then
  ASAN_OPTIONS=detect_leaks=0 "$modem" encode --out "$audio/hello.wav" --text "HELLO WORLD" --blocks 2 2>/dev/null
  ASAN_OPTIONS=detect_leaks=0 "$modem" encode --out "$audio/silence.wav" --blocks 0 --text "" 2>/dev/null
  if command -v sox >/dev/null; then
    sox -V1 "$audio/hello.wav" -r 8000 -c 2 "$audio/hello-stereo.wav"
    sox -V1 "$audio/hello.wav" -r 22050 "$audio/hello.flac"
    sox -V1 "$audio/hello.wav" "$audio/hello.ogg"
    sox -V1 "$audio/hello.wav" -b 8 "$audio/hello.aiff"
  fi
fi
for golden in tests/data/*.wav; do
  [ -e "$golden" ] && [ "$(stat -c %s "$golden")" -le 200000 ] && cp -n "$golden" "$audio/"
done
# The enhanced receiver and the recording reader start from the same audio.
cp -n "$audio"/* "$dir/corpus/enhanced_decode_fuzz/" 2>/dev/null || true
cp -n "$audio"/*.wav "$dir/corpus/recording_reader_fuzz/" 2>/dev/null || true
seed config_file_fuzz callsign-port 'G4ABC COM1\n'
seed rig_list_search_fuzz name 'FT-991'
seed rig_list_search_fuzz label 'Yaesu FT-991 (1035)'
seed rig_list_search_fuzz number '1035'
seed rig_list_search_fuzz part 'ic-73'
seed settings_file_fuzz station '# station\ntimed=on\nperiod=15\ntx_period=2nd\nwatchdog_minutes=3\nsave=pinged\n'
seed settings_file_fuzz radio 'ptt=cat\nrig_model=1035\nrig_port=localhost:4532\ncom1=/dev/ttyUSB0\ntx_level_db=6.5\n'
seed settings_file_fuzz odd 'not a setting\r\n=5\nreceiver=enhanced\ncapture_ppm=-21.5e0\n'
seed config_file_fuzz no-port 'NOCALL'
seed config_file_fuzz long 'K1ABCDEFGHIJKLMNOP\t\tCOM3 extra words\r\n'
seed tool_command_line_fuzz encode 'encode\0--out\0a.wav\0--text\0HELLO\0--seconds\0012\0--cw-id\0K1ABC'
seed tool_command_line_fuzz decode 'decode\0-\0--json\0--waterfall\0w.png\0--channel\0left\0--sensitivity\04'
seed tool_command_line_fuzz simulate 'simulate\0--in\0a.wav\0--out\0b.wav\0--ping\01:0.5:3\0--snr\0-2'
seed tool_command_line_fuzz version '--version'
seed station_command_line_fuzz devices '--input-device\0USB\0--com\0COM2=/dev/ttyUSB0\0--exit-after\05'
# Datagrams: a Halt Tx, a Free Text, a Reply and a Highlight Callsign.
udp_header='\xad\xbc\xcb\xda\x00\x00\x00\x03'
udp_id='\x00\x00\x00\x09QUELLMARK'
seed udp_inbound_fuzz halt "$udp_header"'\x00\x00\x00\x08'"$udp_id"'\x01'
seed udp_inbound_fuzz free-text "$udp_header"'\x00\x00\x00\x09'"$udp_id"'\x00\x00\x00\x05CQ CQ\x01'
seed udp_inbound_fuzz reply "$udp_header"'\x00\x00\x00\x04'"$udp_id"'\x01\x65\x83\x70\xff\xff\xff\xfd\x3f\xd0\x00\x00\x00\x00\x00\x00\x00\x00\x05\x62\x00\x00\x00\x01~\x00\x00\x00\x0eCQ PA3ABC JO22\x00\x02'
seed udp_inbound_fuzz highlight "$udp_header"'\x00\x00\x00\x0d'"$udp_id"'\x00\x00\x00\x06PA3ABC\x01\xff\xff\xff\xff\x80\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01'
seed station_command_line_fuzz files '--capture-file\0in.wav\0--playback-file\0out.wav\0--transmit\0CQ'

# One target: its kept inputs first, then fuzzing for the time given. Its
# figures, or the end of its log on a failure, go to $dir/TARGET.result.
fuzz_one() {
  local target=$1 binary=$dir/fuzz/$1 log=$dir/$1.log result=$dir/$1.result started=$SECONDS
  mkdir -p "$dir/corpus/$target"
  if compgen -G "fuzz/regressions/$target/*" >/dev/null &&
     ! "$binary" -runs=0 fuzz/regressions/"$target"/* >"$dir/$target.regressions.log" 2>&1; then
    { tail -n 30 "$dir/$target.regressions.log"; echo "fuzz: $target: a kept regression input fails"; } >"$result"
    return 1
  fi
  if LSAN_OPTIONS=suppressions=$PWD/fuzz/library-leaks.supp \
     "$binary" "$dir/corpus/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
       -max_len=65536 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$dir/crashes/$target-" >"$log" 2>&1; then
    local runs rate cov
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    echo "fuzz: $target: ${runs:-?} inputs in $((SECONDS - started)) s (${rate:-?}/s), ${cov:-cov: ?}," \
         "corpus $(find "$dir/corpus/$target" -type f | wc -l)" >"$result"
  else
    { tail -n 40 "$log"; echo "fuzz: $target: FAILED (input kept in $dir/crashes/)"; } >"$result"
    return 1
  fi
}

status=0
fuzz_started=$SECONDS
parallel=$(nproc)
for ((first = 0; first < ${#targets[@]}; first += parallel)); do
  batch=("${targets[@]:first:parallel}")
  pids=()
  for target in "${batch[@]}"; do
    fuzz_one "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    wait "${pids[$i]}" || status=1
    cat "$dir/${batch[$i]}.result"
  done
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $parallel at a time: $((SECONDS - fuzz_started)) s"
exit $status
