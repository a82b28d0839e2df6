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
  sox
  clang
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
