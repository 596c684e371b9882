# Two real clients on one game server, each in its own X server: Alice and Bob log on through
# the keyboard; Alice steps west and says a line. Bob's client receives her step (31) and her
# line (32) for her character, and his screenshot shows both: the game view changed where she
# stands and the chat list at the bottom got a line.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test two_players_window
link_data "$data" "$dir/alice-data"
link_data "$data" "$dir/bob-data"
display_alice=$DISPLAY
xvfb_alice=$XVFB_PID
mkdir -p "$dir/bob-x"
start_xvfb "$dir/bob-x"
display_bob=$DISPLAY
xvfb_bob=$XVFB_PID
cleanup_two() {
  end_process "${alice:-}"
  end_process "${bob:-}"
  window_test_cleanup
  end_process "$xvfb_alice"
  end_process "$xvfb_bob"
}
trap cleanup_two EXIT

start_server "$dir" --world "$data" --open --db :memory: --seed 4

# log_on NAME DISPLAY: starts a client on the display, logs on as NAME; sets started_pid, WID.
log_on() {
  local name=$1
  export DISPLAY=$2
  "$VH_CLIENT" --window --data "$dir/$name-data" --record "$dir/$name.rec" "127.0.0.1,$PORT" \
    >"$dir/$name.out" 2>"$dir/$name.err" &
  started_pid=$!
  client=$started_pid
  client_window
  sleep 0.5
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
  sleep 0.2
  xdotool key Return
  sleep 0.3
  xdotool type --delay 50 "$name"
  xdotool key Return
  sleep 0.2
  xdotool type --delay 50 secret
  xdotool key Return
}

log_on alice "$display_alice"
alice=$started_pid
alice_wid=$WID
wait_for_count "$dir/received.txt" '^3 ' 1 20
wait_for_line "$dir/alice.rec" ' 1b' 20   # entered the map
log_on bob "$display_bob"
bob=$started_pid
bob_wid=$WID
wait_for_count "$dir/received.txt" '^3 ' 2 20
wait_for_line "$dir/bob.rec" ' 1b' 20
# Alice's character id, from her entry (27: the id at offset 2).
alice_id=$(sed -n 's/^[0-9]* 1b..\(........\).*/\1/p' "$dir/alice.rec" | head -n 1)
[ -n "$alice_id" ] || fail "no entry in Alice's recording"
wait_for_line "$dir/bob.rec" " 1d${alice_id}" 20 || fail "Bob was not told of Alice"
sleep 1.5
export DISPLAY=$display_bob
import -window "$bob_wid" "$dir/bob-before.png"

# Alice: Left turns her west, Left again steps; then a line of chat.
export DISPLAY=$display_alice
xdotool windowfocus --sync "$alice_wid" 2>/dev/null || xdotool windowfocus "$alice_wid"
sleep 0.2
xdotool key Left
sleep 0.4
xdotool key Left
wait_for_line "$dir/bob.rec" " 1f${alice_id}" 20 || fail "Bob did not see Alice step"
sleep 0.4
xdotool key h
sleep 0.3
xdotool type --delay 50 "i there"
xdotool key Return
wait_for_line "$dir/received.txt" '^22 ' 20
wait_for_line "$dir/bob.rec" " 20${alice_id}" 20 || fail "Alice's line did not reach Bob"
sleep 1
export DISPLAY=$display_bob
import -window "$bob_wid" "$dir/bob-after.png"

# Bob stands next to Alice's start: she is within a few cells of the middle of his view.
moved=$(compare -metric AE "$dir/bob-before.png[200x150+220+110]" \
  "$dir/bob-after.png[200x150+220+110]" null: 2>&1 || true)
[ "${moved%% *}" -gt 200 ] || fail "Bob's view did not change where Alice walked ($moved)"
chat=$(compare -metric AE "$dir/bob-before.png[339x81+152+372]" \
  "$dir/bob-after.png[339x81+152+372]" null: 2>&1 || true)
[ "${chat%% *}" -gt 50 ] || fail "no new chat line on Bob's screen ($chat)"
kill -0 "$alice" || fail "Alice's client died"
kill -0 "$bob" || fail "Bob's client died"
echo ok
