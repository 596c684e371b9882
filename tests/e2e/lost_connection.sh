# The server closes the connection while the client waits at the log-on panel in a real window:
# the client shows the lost-connection box in its window, stays until the player closes it,
# then ends with status 5.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
window_test lost_connection
minimal_data "$dir/data"
cat >"$dir/script.txt" <<'SCRIPT'
expect 255
wait 300
close
SCRIPT
start_server "$dir" --script "$dir/script.txt"
"$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
client_window
wait_for_line "$VARNHOLT_MESSAGE_LOG" '^Varnholt: Connection to the server lost' 20 ||
  fail "no lost-connection box: $(cat "$VARNHOLT_MESSAGE_LOG" 2>/dev/null)"
# Boxes are drawn in the window's middle (the minimal data set leaves everything else black);
# those of the missing files come first, the lost connection's last.
box_drawn() {
  import -window "$WID" "$dir/box.png" 2>/dev/null || return 1
  local max
  max=$(region_stat "$dir/box.png" 200x60+220+210 maxima 2>/dev/null || echo 0)
  awk -v m="$max" 'BEGIN { exit !(m > 0.05) }'
}
wait_for 15 "the box drawn in the window" box_drawn || fail "the box is not drawn in the window"
kill -0 "$client" 2>/dev/null || fail "the client ended without waiting for the box"
xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
# Each Return closes one box; the client ends once the last one is closed.
boxes=$(grep -c '^Varnholt: ' "$VARNHOLT_MESSAGE_LOG")
# A Return every fourth look (200 ms), until the client has ended.
presses=0
return_until_gone() {
  kill -0 "$client" 2>/dev/null || return 0
  [ $((presses++ % 4)) -eq 0 ] && xdotool key Return
  return 1
}
wait_for $((boxes * 2 + 2)) "the client to end once its boxes are closed" return_until_gone || true
set +e
wait "$client"
status=$?
set -e
client=""
[ "$status" -eq 5 ] || fail "client exited with $status, not 5: $(cat "$dir/client.err")"
echo ok
