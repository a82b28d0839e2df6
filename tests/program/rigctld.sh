# Sourced by the whole-program tests that key a rig: start_rigctld SALT
# starts rigctld's dummy rig on a free local port (a port that is taken makes
# it end at once, so another is tried), leaving its port in `port` and its
# process in `rigctld_pid`; ptt reads the rig's PTT ("none" while it does not
# answer). SALT spreads the ports of tests run at the same time.
ptt() { rigctl -m 2 -r "127.0.0.1:$port" t 2>/dev/null || echo none; }
start_rigctld() {
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$(( 20000 + ($$ * $1 + attempt * 1009) % 40000 ))
    rigctld -m 1 -P RIG -T 127.0.0.1 -t "$port" >/dev/null 2>&1 &
    rigctld_pid=$!
    tries=0
    while [ "$(ptt)" = none ] && kill -0 "$rigctld_pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
      tries=$((tries + 1)); sleep 0.1
    done
    [ "$(ptt)" = 0 ] && return 0
    kill "$rigctld_pid" 2>/dev/null || true
    rigctld_pid=
  done
  echo "rigctld did not start"
  return 1
}
