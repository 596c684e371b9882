# Shared parts of the whole-client measurements: a private X server, the demo data set, the
# client's CPU time and resident memory read from /proc. Expects BUILD (a release build tree).
set -euo pipefail

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# need_tools: the programs the measurements drive.
need_tools() {
  local t
  for t in Xvfb xdotool xdpyinfo; do command -v "$t" >/dev/null || die "$t is missing (scripts/install-deps)"; done
  for t in varnholt varnholt-server varnholt-kit; do
    [ -x "$BUILD/bin/$t" ] || die "$BUILD/bin/$t is not built (make build)"
  done
}

# demo_data DIR: the demo data set, made once per build tree.
demo_data() {
  local data="$BUILD/demo-data"
  if [ ! -e "$data/.complete" ]; then
    mkdir -p "$data"
    "$BUILD/bin/varnholt-kit" "$data" >/dev/null && touch "$data/.complete"
  fi
  mkdir -p "$1" && cp -rs "$(cd "$data" && pwd)/." "$1"
}

# start_xvfb DIR: sets DISPLAY and XVFB_PID.
start_xvfb() {
  local n="" i
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/xvfb.display" >"$1/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 400); do
    n=$(tr -d '\n' <"$1/xvfb.display" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || die "Xvfb did not start"
  export DISPLAY=":$n"
  for i in $(seq 1 200); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  die "Xvfb did not answer"
}

# start_server DIR ARGS...: the local server on a free port; sets SERVER_PID and PORT.
start_server() {
  local dir=$1 i
  shift
  "$BUILD/bin/varnholt-server" --port 0 "$@" >"$dir/server.out" 2>"$dir/server.err" &
  SERVER_PID=$!
  for i in $(seq 1 200); do
    PORT=$(sed -n 's/^listening on \([0-9]*\).*/\1/p' "$dir/server.out" | head -n 1)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  die "the server did not report its port: $(cat "$dir/server.err")"
}

# client_window: waits for the client's window; sets WID.
client_window() {
  local i
  for i in $(seq 1 1200); do
    WID=$(xdotool search --onlyvisible --pid "$CLIENT_PID" 2>/dev/null | head -n 1 || true)
    [ -n "$WID" ] && return 0
    sleep 0.05
  done
  die "no client window"
}

# cpu_ticks PID: user + system time of the process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# rss_kb PID: resident memory in kB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# measure PID SECONDS: prints "cpu_percent max_rss_mb" over the period, RSS sampled each second.
measure() {
  local pid=$1 seconds=$2 hz start_ticks end_ticks start_ns end_ns max=0 rss i
  hz=$(getconf CLK_TCK)
  start_ticks=$(cpu_ticks "$pid")
  start_ns=$(date +%s%N)
  for i in $(seq 1 "$seconds"); do
    sleep 1
    rss=$(rss_kb "$pid")
    [ "$rss" -gt "$max" ] && max=$rss
  done
  end_ticks=$(cpu_ticks "$pid")
  end_ns=$(date +%s%N)
  awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) -v rss="$max" \
    'BEGIN { printf "%.2f %.1f\n", 100 * t / hz / (ns / 1e9), rss / 1024 }'
}

cleanup() {
  kill "${CLIENT_PID:-}" "${SERVER_PID:-}" 2>/dev/null || true
  wait "${CLIENT_PID:-}" "${SERVER_PID:-}" 2>/dev/null || true
  kill "${XVFB_PID:-}" 2>/dev/null || true
}
