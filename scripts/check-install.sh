#!/usr/bin/env bash
# Installs a built tree into a temporary prefix the way a user would and
# checks what lands there: the programs run from it (the station keeping its
# files in the per-user folder when started from elsewhere), the desktop
# entry, the AppStream metadata and the manual pages are valid, bash
# completion works, and the Debian package builds with its dependencies and
# passes lintian.
# Usage: check-install.sh BUILD_DIR   (a complete release build)
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
passed=0
failed=0

check() {  # description, command...
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "  ok: $what"
  else
    failed=$((failed + 1))
    echo "  FAILED: $what"
    tail -n 30 "$work/out" | sed 's/^/    /'
  fi
}

modem_round_trip() {
  "$prefix/bin/quellmark-modem" encode --out "$work/hello.wav" --text "HELLO WORLD" --seconds 12 &&
    "$prefix/bin/quellmark-modem" decode "$work/hello.wav" | tee /dev/stderr |
    grep -q '^Validated Data: HELLO WORLD *$'
}

# The stream decoder on the same recording piped as raw samples, and the
# example web SDR module that runs it, installed and valid Python.
modem_stream() {
  # grep reads to the end (no -q): tee must not meet a closed pipe.
  sox "$work/hello.wav" -t raw - | "$prefix/bin/quellmark-modem" stream --rate 11025 | tee /dev/stderr |
    grep '"event": "message".*"text": "HELLO WORLD' >/dev/null &&
    python3 -m py_compile "$prefix/share/doc/quellmark/examples/openwebrx_quellmark.py" &&
    zcat "$prefix/share/man/man1/quellmark-modem.1.gz" | grep -q 'quellmark-modem stream'
}

station_help() {
  "$prefix/bin/quellmark" --help | grep -- '--list-devices' >/dev/null
}

# The help page and the page it links to are installed side by side, and the
# manual page names the second.
help_pages() {
  local pages=$prefix/share/quellmark
  grep -q 'href="quellmark-operating.htm' "$pages/quellmark5.htm" &&
    grep -q '<h1>Meteor-scatter operating</h1>' "$pages/quellmark-operating.htm" &&
    grep -q 'id="the-station-folder"' "$pages/quellmark-operating.htm" &&
    grep -q 'disarmed-by-halt' "$pages/quellmark-operating.htm" &&
    zcat "$prefix/share/man/man1/quellmark.1.gz" | grep -q 'quellmark\\-operating.htm'
}

# Started from an empty folder with no --station-dir, as from the desktop, the
# station keeps its files in $XDG_DATA_HOME/quellmark and leaves the folder it
# was started in untouched. It waits on its "No Configuration File" box, so a
# termination signal ends it once its log is there.
station_keeps_its_files_in_xdg_data_home() {
  local started_in=$work/started-in data_home=$work/data-home pid
  mkdir "$started_in"
  (cd "$started_in" && exec env XDG_DATA_HOME="$data_home" QT_QPA_PLATFORM=offscreen "$prefix/bin/quellmark" \
     --capture-file "$work/hello.wav" --playback-file "$work/station-out.wav") &
  pid=$!
  for _ in $(seq 100); do
    [ -s "$data_home/quellmark/quellmark.log" ] && break
    sleep 0.1
  done
  kill -TERM "$pid"
  wait "$pid" || { echo "quellmark exited with status $?"; return 1; }
  ls -lA "$started_in" "$data_home/quellmark"
  [ -s "$data_home/quellmark/quellmark.log" ] || { echo "no quellmark.log under XDG_DATA_HOME"; return 1; }
  [ -z "$(ls -A "$started_in")" ] || { echo "files left in the folder it was started in"; return 1; }
}

man_page_renders() {  # page: man's warnings go to standard error
  local warnings
  warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null) || return 1
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}

completes() {  # expected completions, then the words typed
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _quellmark
  [ "${COMPREPLY[*]}" = "$expected" ] || { echo "${COMP_WORDS[*]}: got '${COMPREPLY[*]}', expected '$expected'"; return 1; }
}

completes_options() {
  local completions=$prefix/share/bash-completion/completions
  # shellcheck disable=SC1091
  source "$completions/quellmark-modem" && cmp "$completions/quellmark-modem" "$completions/quellmark" &&
    completes "encode decode simulate stream" "$prefix/bin/quellmark-modem" "" &&
    completes "--waterfall" "$prefix/bin/quellmark-modem" decode --wa &&
    completes "--list-devices" "$prefix/bin/quellmark" --li &&
    completes "standard enhanced" "$prefix/bin/quellmark-modem" decode --receiver "" &&
    completes "pinged" "$prefix/bin/quellmark" --save p &&
    completes "serial cat cm108 none" "$prefix/bin/quellmark" --ptt "" &&
    completes "10 15" "$prefix/bin/quellmark" --timed 1
}

debian_package() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null &&
    deb=$(ls "$work"/deb/quellmark_*.deb) &&
    dpkg-deb --info "$deb" && dpkg-deb --field "$deb" Depends | tr ',' '\n' | grep libqt6widgets6 >/dev/null
}

lintian_finds_no_errors() {
  lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges'
  return "${PIPESTATUS[0]}"
}

echo "== install"
deb=""
check "cmake --install into a temporary prefix" cmake --install "$build" --prefix "$prefix"
check "installed quellmark-modem round-trips HELLO WORLD" modem_round_trip
check "installed quellmark-modem stream decodes piped samples; its SDR module installed" modem_stream
check "installed quellmark --help" station_help
check "installed help pages" help_pages
check "installed quellmark --list-devices" "$prefix/bin/quellmark" --list-devices
check "installed quellmark started from an empty folder keeps its files in XDG_DATA_HOME" \
  station_keeps_its_files_in_xdg_data_home
check "desktop entry validates" desktop-file-validate "$prefix"/share/applications/*.desktop
check "AppStream metadata validates" appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
for page in "$prefix"/share/man/man1/quellmark.1.gz "$prefix"/share/man/man1/quellmark-modem.1.gz; do
  check "man page $(basename "$page") renders without warnings" man_page_renders "$page"
done
check "bash completion of both programs" completes_options
check "Debian package builds and depends on its libraries" debian_package
sed -n 's/^ *Depends:/  package depends:/p' "$work/out"
if [ -n "$deb" ]; then
  check "lintian finds no errors in the package" lintian_finds_no_errors
  if [ -s "$work/out" ]; then sed 's/^/  lintian: /' "$work/out"; else echo "  lintian: no tags"; fi
fi
echo "install checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
