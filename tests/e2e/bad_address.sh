# Addresses nothing can be connected to end the client after their box, with status 3: a
# server name that does not resolve (looked up off the loop, then "Connect Fail!!!") and a
# port that is not a number in 1..65535.
source "$(dirname "$0")/lib.sh"
dir=$(e2e_dir bad_address)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
minimal_data "$dir/data"

run() {  # run ADDRESS BOX-TEXT
  rm -f "$VARNHOLT_MESSAGE_LOG"
  set +e
  timeout 60 "$VH_CLIENT" --data "$dir/data" "$1" >"$dir/client.out" 2>"$dir/client.err"
  local status=$?
  set -e
  [ "$status" -ne 124 ] || fail "$1: the client did not quit"
  [ "$status" -eq 3 ] || fail "$1: status $status, not 3: $(cat "$dir/client.err")"
  grep -qF "Varnholt: $2" "$VARNHOLT_MESSAGE_LOG" || fail "$1: no box '$2': $(cat "$VARNHOLT_MESSAGE_LOG")"
}
run "no-such-host.invalid,2000" "Connect Fail!!!"
grep -q 'cannot resolve server address "no-such-host.invalid"' "$dir/client.err" ||
  fail "the cause is not named: $(cat "$dir/client.err")"
run "127.0.0.1,20x0" "'20x0' is not a valid port number"
run "127.0.0.1,70000" "'70000' is not a valid port number"
echo ok
