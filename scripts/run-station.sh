#!/usr/bin/env bash
# Installs what is missing, builds the station and starts it in build/run,
# the working directory that holds the help page and QUORTONE.INI.
# Arguments are passed on to the program (see `--help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target quellmark
cd build/run
exec ./quellmark "$@"
