#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quellmark need.
# Idempotent and quiet: prints nothing when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev libsndfile1-dev libpng-dev libsamplerate0-dev
  qt6-base-dev libgl-dev
  portaudio19-dev
  pulseaudio pulseaudio-utils libasound2-plugins alsa-utils
  libhamlib-dev libhamlib-utils
  xvfb xauth
  libfftw3-dev
  gnuplot-nox time
  help2man man-db file lintian desktop-file-utils appstream
  sox locales
  clang
  nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# An ADIF reader written apart from the project, from the npm registry, that
# the tests read the contact log back with (tests/adif, versions locked).
adif_check="$(dirname "$0")/../tests/adif"
if [ ! -d "$adif_check/node_modules/adif-parser-ts" ]; then
  if ! (cd "$adif_check" && npm ci --no-audit --no-fund --silent >/dev/null 2>&1); then
    echo "install-deps: could not install the ADIF reader of the tests (npm ci in tests/adif)" >&2
  fi
fi
