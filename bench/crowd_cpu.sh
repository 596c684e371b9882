#!/usr/bin/env bash
# The whole client logged on in the demo town, in a window under Xvfb, with 0, 20 and 50
# scripted players walking and chatting around it: its share of one core and its resident
# memory over a minute each, against the goals of 1 % and 50 MB with 50 players.
# Usage: bench/crowd_cpu.sh [BUILD_DIR] [SECONDS]
BUILD=${1:-build}
SECONDS_MEASURED=${2:-60}
source "$(dirname "$0")/client_lib.sh"
need_tools
[ -x "$BUILD/bin/varnholt-crowd" ] || die "$BUILD/bin/varnholt-crowd is not built (make build)"
dir=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "kept in $dir"
crowd=
trap 'kill "$crowd" 2>/dev/null || true; cleanup; [ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
demo_data "$dir/data"
start_xvfb "$dir"
export SDL_AUDIODRIVER=dummy
start_server "$dir" --world "$dir/data" --open --max-per-address 100
start_client_in_town "$dir"
for players in 0 20 50; do
  crowd=
  if [ "$players" -gt 0 ]; then
    # The players stay for the measured minute plus the time to log on and be seen.
    "$BUILD/bin/varnholt-crowd" "$PORT" "$players" $((SECONDS_MEASURED + 20)) >"$dir/crowd$players.out" 2>&1 &
    crowd=$!
    wait_for 15 "$players players in the town" grep -q "^in $players" "$dir/crowd$players.out" ||
      die "the crowd did not log on: $(tail -n 3 "$dir/crowd$players.out")"
    sleep 3  # they appear on the client and start walking
  fi
  kill -0 "$client" || die "the client ended: $(tail -n 5 "$dir/client.err")"
  read -r cpu rss < <(measure "$client" "$SECONDS_MEASURED")
  printf 'client in the demo town with %d players around it over %d s: %s %% of a core, %s MB resident\n' \
    "$players" "$SECONDS_MEASURED" "$cpu" "$rss"
  # Lines the report of make bench reads; the goals hold for the largest crowd, the smaller
  # ones are shown beside it.
  goal=-
  [ "$players" -eq 50 ] && goal=1
  echo "RESULT crowd${players}_cpu_percent $cpu $goal"
  [ "$players" -eq 50 ] && echo "RESULT crowd50_rss_mb $rss 50"
  if [ -n "$crowd" ]; then
    kill "$crowd" 2>/dev/null || true
    wait "$crowd" 2>/dev/null || true
    sleep 2  # the players leave the client's view
  fi
done
