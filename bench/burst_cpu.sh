#!/usr/bin/env bash
# A burst of messages fed to the real client over loopback, in a window under Xvfb: the client
# works off at most 4096 received bytes a tick, so the burst waits in its socket for seconds;
# the loop must sleep between ticks all the same. Reports the client's share of one core while
# the backlog is worked off, and its cost per message.
# Usage: bench/burst_cpu.sh [BUILD_DIR] [PAIRS]
BUILD=${1:-build}
PAIRS=${2:-6000}
source "$(dirname "$0")/client_lib.sh"
need_tools
dir=$(mktemp -d)
trap 'cleanup; [ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
demo_data "$dir/data"
start_xvfb "$dir"
export SDL_AUDIODRIVER=dummy

me=$(hex_u32 77)
body="00010101000000000000000000"
visual="000000000000000000"
enter="1b00${me}00000000$(hex_u16 4)$(hex_u16 33)$(hex_u16 33)${body}${visual}00$(hex_word 'Town.map,Town')"
{
  echo "expect 255"
  echo "send 04"
  echo "send $enter"
  echo "send fc"
  echo "wait 3000"
  echo "send fc"
  # The burst: characters appear far outside the view and go again, a pair per id.
  awk -v pairs="$PAIRS" -v visual="$visual" -v word="$(hex_word 'Rowan: a traveller')" 'BEGIN {
    for (i = 0; i < pairs; ++i) {
      id = 1000 + i; x = 1 + i % 60;
      ids = sprintf("%02x%02x%02x%02x", id % 256, int(id / 256) % 256, int(id / 65536) % 256, 0);
      printf "send 1d%s0200%02x00%02x00000102020100000000000000%s%s\n", ids, x, 2, visual, word;
      printf "send 1e%s\n", ids;
      # The server keeps at most 256 KB queued for a client that does not read: it sends
      # twice as fast as the client works off, so a backlog builds up in the socket.
      if (i % 1000 == 999) print "wait 500";
    }
  }'
  echo "send fc"
  echo "wait 120000"
} >"$dir/script.txt"
bytes=$(awk '$1 == "send" { n += (length($2) / 2) * 4 / 3 + 2 } END { printf "%d", n }' "$dir/script.txt")
start_server "$dir" --script "$dir/script.txt"
"$BUILD/bin/varnholt" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
count254() { grep -c '^254 ' "$dir/received.txt" 2>/dev/null || true; }
# The first answer to 252 comes after the town is entered; the burst follows three seconds
# later (the server, busy writing it, records the second answer only afterwards); the third
# answer comes once it has been worked off.
for i in $(seq 1 600); do [ "$(count254)" -ge 1 ] && break; sleep 0.05; done
[ "$(count254)" -ge 1 ] || die "the client did not enter the town"
sleep 2.9
hz=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks "$client")
start_ns=$(date +%s%N)
for i in $(seq 1 1200); do [ "$(count254)" -ge 3 ] && break; sleep 0.1; done
[ "$(count254)" -ge 3 ] || die "the burst was not worked off"
end_ticks=$(cpu_ticks "$client")
end_ns=$(date +%s%N)
messages=$((PAIRS * 2))
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) -v m="$messages" \
  -v bytes="$bytes" 'BEGIN {
    cpu = t / hz; wall = ns / 1e9;
    printf "burst of %d messages (%.0f KB on the wire) worked off in %.1f s: %.2f %% of a core, %.1f us of CPU a message\n",
      m, bytes / 1024, wall, 100 * cpu / wall, 1e6 * cpu / m;
    printf "RESULT burst_cpu_percent %.2f 5\n", 100 * cpu / wall;
  }'
