# A refused connection shows "Connect Fail!!!" and the client quits on its own, with the
# status of a failed connection (3).
source "$(dirname "$0")/lib.sh"
dir=$(e2e_dir refused_connection)
# Find a port nobody listens on: bind, read the port, close.
"$VH_SERVER" --port 0 --refuse >"$dir/server.out" 2>&1 &
wait_for 5 "the server's port" server_port "$dir" || fail "no free port found"
port=$PORT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
minimal_data "$dir/data"
set +e
timeout 30 "$VH_CLIENT" --data "$dir/data" "127.0.0.1,$port" >"$dir/client.out" 2>"$dir/client.err"
status=$?
set -e
[ "$status" -ne 124 ] || fail "client did not quit"
[ "$status" -eq 3 ] || fail "client exited with $status, not 3"
grep -q 'Connect Fail!!!' "$dir/messages.log" || fail "no Connect Fail!!! box: $(cat "$dir/client.err")"
echo ok
