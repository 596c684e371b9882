#!/usr/bin/env bash
# The whole client logged on in the demo town, in a window under Xvfb: its share of one core
# and its resident memory over a minute, against the goals of 3 % and 60 MB.
# Usage: bench/client_cpu.sh [BUILD_DIR] [SECONDS]
BUILD=${1:-build}
SECONDS_MEASURED=${2:-60}
source "$(dirname "$0")/client_lib.sh"
need_tools
dir=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "kept in $dir"
trap 'cleanup; [ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
demo_data "$dir/data"
start_xvfb "$dir"
export SDL_AUDIODRIVER=dummy
start_server "$dir" --world "$dir/data" --open
start_client_in_town "$dir"
kill -0 "$client" || die "the client ended: $(tail -n 5 "$dir/client.err")"
read -r cpu rss < <(measure "$client" "$SECONDS_MEASURED")
printf 'client in the demo town over %d s: %s %% of a core (goal <= 3), %s MB resident (goal <= 60)\n' \
  "$SECONDS_MEASURED" "$cpu" "$rss"
# A line the report of make bench reads.
echo "RESULT client_cpu_percent $cpu 3"
echo "RESULT client_rss_mb $rss 60"
