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
  wait_picture "$dir/$name-title.png" 20 "the log-on panel's title" \
    has_colour "$dir/$name-title.png" 260x60+190+45 'r > 0.8 && g > 0.6 && b < 0.5' 0.1
  log_on_keys "$name" secret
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
# Bob stands next to Alice's start: she is within a few cells of the middle of his view.
near_alice=200x150+220+110
chat_list=339x81+152+372
# Bob's view is drawn once his bottom panel shows the map's title (the creatures of the world
# may move about in the view meanwhile).
export DISPLAY=$display_bob WID=$bob_wid
wait_picture "$dir/bob-before.png" 20 "the map's title on Bob's screen" \
  has_colour "$dir/bob-before.png" 105x13+18+370 'r > 0.8 && g > 0.8 && b > 0.8' 0.02

# Alice: Left turns her west, Left again steps; then a line of chat.
export DISPLAY=$display_alice WID=$alice_wid
focus_window
xdotool key Left
wait_for_line "$dir/received.txt" '^20 ' 20 || fail "Alice's turn was not sent"
note_game_key
past_game_key_gate
xdotool key Left
wait_for_line "$dir/bob.rec" " 1f${alice_id}" 20 || fail "Bob did not see Alice step"
note_game_key
past_game_key_gate
xdotool type --delay 50 "hi there"
xdotool key Return
wait_for_line "$dir/received.txt" '^22 ' 20
wait_for_line "$dir/bob.rec" " 20${alice_id}" 20 || fail "Alice's line did not reach Bob"

# Bob's view changed where Alice walked, and his chat list got her line.
export DISPLAY=$display_bob WID=$bob_wid
bob_saw() {
  region_changed "$dir/bob-before.png" "$dir/bob-after.png" $near_alice 200 &&
    region_changed "$dir/bob-before.png" "$dir/bob-after.png" $chat_list 50
}
wait_picture "$dir/bob-after.png" 20 "Alice's step and line on Bob's screen" bob_saw
kill -0 "$alice" || fail "Alice's client died"
kill -0 "$bob" || fail "Bob's client died"
echo ok
