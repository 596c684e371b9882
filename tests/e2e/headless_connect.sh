# The client connects, greets the server with the exact bytes, answers the address query, and
# says so and closes when the server drops the connection.
source "$(dirname "$0")/lib.sh"
dir=$(e2e_dir headless_connect)
cat >"$dir/script.txt" <<'SCRIPT'
expect 255
send fc
expect 254
wait 100
close
SCRIPT
start_server "$dir" --script "$dir/script.txt"
trap stop_server EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
minimal_data "$dir/data"
set +e
timeout 30 "$VH_CLIENT" --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err"
status=$?
set -e
# The server ended the connection: status 5.
[ "$status" -eq 5 ] || { cat "$dir/client.err" >&2; fail "client exited with $status, not 5"; }
# Said in a box (headless: written out, not waited for).
grep -q '^Varnholt: Connection to the server lost' "$VARNHOLT_MESSAGE_LOG" ||
  fail "no lost-connection box: $(cat "$VARNHOLT_MESSAGE_LOG")"
grep -qx '2 020a00' "$dir/received.txt" || fail "greeting 2 missing: $(cat "$dir/received.txt")"
grep -qE '^255 ff[0-9a-f]{8}' "$dir/received.txt" || fail "machine number 255 missing"
# 254 carries the address as a word string: length 9, "127.0.0.1".
grep -qE '^254 fe0900313237' "$dir/received.txt" || fail "address answer 254 missing"
echo ok
