# Shared parts of the whole-client measurements: a private X server, the demo data set, the
# client's CPU time and resident memory read from /proc. Expects BUILD (a release build tree).
set -euo pipefail
# The end-to-end tests' helpers: start_xvfb (a private X server), start_server (the local
# server on a free port, recording what it receives), client_window, hex_u16, hex_u32, hex_word.
# They keep their files (the client's settings, the generated data set) under VH_WORK: here a
# folder of the build tree, kept between runs.
export VH_WORK="${VH_WORK:-$BUILD/bench-work}"
mkdir -p "$VH_WORK"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
VH_SERVER="$BUILD/bin/varnholt-server"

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

# start_client_in_town DIR: starts the client in a window on the server of DIR (client, WID)
# and logs it on through the panel; any ID and password are taken by the open server.
start_client_in_town() {
  local dir=$1
  "$BUILD/bin/varnholt" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
  client=$!
  client_window
  sleep 1
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
  xdotool key Return
  sleep 0.3
  xdotool type --delay 30 bench
  xdotool key Return
  sleep 0.2
  xdotool type --delay 30 bench
  xdotool key Return
  sleep 5  # the town is entered and its first pictures loaded
  grep -q '^3 ' "$dir/received.txt" 2>/dev/null || die "the client did not log on"
}

cleanup() {
  kill "${client:-}" 2>/dev/null || true
  stop_server
  kill "${XVFB_PID:-}" 2>/dev/null || true
}
