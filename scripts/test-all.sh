#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a release build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, the concurrency tests
# under ThreadSanitizer, and a short run of every fuzz target. Each ctest run
# prints its own summary line, the fuzzing its figures.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
status=0

run_suite() {  # name, build dir, ctest arguments, cmake arguments...
  local name=$1 dir=$2 ctest_args=$3
  shift 3
  echo "== $name"
  local log="$dir.log"
  if ! { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" && cmake --build "$dir" -j"$jobs"; } >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "== $name: build failed"
    status=1
    return
  fi
  # shellcheck disable=SC2086
  (cd "$dir" && ctest --output-on-failure -j"$jobs" -LE realaudio $ctest_args) || status=1
}

# Real audio through a private PulseAudio null sink runs in real time: one test
# at a time, so that a loaded machine cannot starve the audio threads, and a
# second try for a run that the machine's load made miss its deadline.
run_real_audio() {
  echo "== real audio"
  (cd build && ctest --output-on-failure -L realaudio --repeat until-pass:2) || status=1
}

run_suite "release" build "" -DCMAKE_BUILD_TYPE=Release
run_real_audio
# The release build installed into a temporary prefix and packaged as a .deb.
bash scripts/check-install.sh build || status=1
run_suite "address and undefined-behaviour sanitizers" build-asan "" \
  -DQUELLMARK_SANITIZE=address,undefined -DQUELLMARK_BENCH=OFF
run_suite "thread sanitizer (concurrency tests)" build-tsan "-L concurrency" \
  -DQUELLMARK_SANITIZE=thread -DQUELLMARK_BENCH=OFF -DQUELLMARK_GUI=OFF
# The fuzz targets for a short, bounded time each (the kept crash inputs
# first); `bash scripts/fuzz.sh SECONDS` runs them longer.
echo "== fuzzing"
fuzz_started=$SECONDS
bash scripts/fuzz.sh "${QUELLMARK_FUZZ_SECONDS:-20}" || status=1
echo "== fuzzing: $((SECONDS - fuzz_started)) s in all, build included"

exit $status
