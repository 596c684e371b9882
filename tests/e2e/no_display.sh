# Without a display the client says which variables it looked at and which driver SDL fell
# back to, and ends with status 1 instead of running unseen; asked for the dummy driver, it
# runs headless as the tests do.
source "$(dirname "$0")/lib.sh"
dir=$(e2e_dir no_display)
minimal_data "$dir/data"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u VARNHOLT_HEADLESS SDL_AUDIODRIVER=dummy \
  timeout 30 "$VH_CLIENT" --data "$dir/data" "127.0.0.1,1" >"$dir/client.out" 2>"$dir/client.err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "status $status, not 1: $(cat "$dir/client.err")"
grep -q "DISPLAY not set" "$dir/client.err" || fail "the variable is not named: $(cat "$dir/client.err")"
grep -q "WAYLAND_DISPLAY not set" "$dir/client.err" || fail "WAYLAND_DISPLAY is not named"
grep -q "SDL_VIDEODRIVER=dummy" "$dir/client.err" || fail "no hint for a headless run"

# Asked for: the dummy driver runs; the connection to port 1 fails (status 3), not the display.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  VARNHOLT_MESSAGE_LOG="$dir/messages.log" \
  timeout 30 "$VH_CLIENT" --data "$dir/data" "127.0.0.1,1" >"$dir/client.out" 2>"$dir/client2.err"
status=$?
set -e
[ "$status" -eq 3 ] || fail "headless run: status $status, not 3: $(cat "$dir/client2.err")"
echo ok
