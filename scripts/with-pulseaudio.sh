#!/usr/bin/env bash
# Runs a command against a private PulseAudio server that has a null sink as
# its default output and that sink's monitor as its default input, so that
# whatever is played can be captured again without sound hardware. PortAudio
# reaches the server through ALSA's "default"/"pulse" devices (the ALSA pulse
# plugin). The server is stopped, and its files removed, when the command ends.
#
#   scripts/with-pulseaudio.sh COMMAND [ARGS...]
#
# Exits 77 (a skip for ctest) when PulseAudio is not installed or will not start.
# The server's process id is in QUELLMARK_PULSE_PID for the command.
set -euo pipefail

if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v pactl >/dev/null 2>&1; then
  echo "with-pulseaudio: pulseaudio and pactl are needed (scripts/install-deps.sh)" >&2
  exit 77
fi
if [ "$#" -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

work=$(mktemp -d /tmp/quellmark-pulse-XXXXXX)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Everything the server and its clients keep goes into the private folder, so
# that several runs (and a desktop session) never meet.
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$work/config"
export PULSE_RUNTIME_PATH="$work/run"
export PULSE_STATE_PATH="$work/state"
export PULSE_SERVER="unix:$work/run/native"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$PULSE_STATE_PATH"
chmod 700 "$XDG_RUNTIME_DIR"

cat >"$work/server.pa" <<PA
load-module module-native-protocol-unix socket=$work/run/native auth-anonymous=1
load-module module-null-sink sink_name=quellmark_null sink_properties=device.description=QuellmarkNullSink
set-default-sink quellmark_null
set-default-source quellmark_null.monitor
PA

pulseaudio --daemonize=no --exit-idle-time=-1 --system=false --use-pid-file=false \
  --disallow-module-loading=false -n -F "$work/server.pa" \
  --log-target=file:"$work/server.log" &
server_pid=$!
# Tests of a sound server that dies under the station kill it by this number.
export QUELLMARK_PULSE_PID="$server_pid"

for _ in $(seq 1 100); do
  if pactl info >/dev/null 2>&1; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "with-pulseaudio: the sound server did not start:" >&2
  cat "$work/server.log" >&2 || true
  exit 77
fi

status=0
"$@" || status=$?
exit "$status"
