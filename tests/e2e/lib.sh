# Shared helpers of the end-to-end scripts. Expects VH_CLIENT, VH_SERVER and VH_WORK.
set -euo pipefail

e2e_dir() {
  local d="$VH_WORK/$1"
  rm -rf "$d" && mkdir -p "$d"
  echo "$d"
}

# start_server DIR ARGS... : starts the scripted server on a free port; sets SERVER_PID, PORT.
start_server() {
  local dir=$1
  shift
  "$VH_SERVER" --port 0 --record "$dir/received.txt" "$@" >"$dir/server.out" 2>"$dir/server.err" &
  SERVER_PID=$!
  local i
  for i in $(seq 1 100); do
    PORT=$(sed -n 's/^listening on \([0-9]*\).*/\1/p' "$dir/server.out" | head -n 1)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  echo "server did not report its port" >&2
  cat "$dir/server.err" >&2
  return 1
}

stop_server() { kill "${SERVER_PID:-}" 2>/dev/null || true; wait "${SERVER_PID:-}" 2>/dev/null || true; }

# wait_for_line FILE PATTERN SECONDS
wait_for_line() {
  local file=$1 pattern=$2 seconds=$3 i
  for i in $(seq 1 $((seconds * 20))); do
    grep -qE "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "timed out waiting for /$pattern/ in $file" >&2
  return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp:print_suppressions=0"
