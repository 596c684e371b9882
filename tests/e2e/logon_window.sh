# Logging on through the keyboard in a real window under Xvfb: Enter opens the fields, the ID,
# Enter, the password, Enter sends message 3 with both; the server's acceptance (4) removes the
# log-on panel, and the game view under it is black until a map is entered.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
window_test logon_window
# With the demo data set the panel shows its picture; without it the panel is black and only
# the messages are checked.
if data=$(kit_data); then link_data "$data" "$dir/data"; else minimal_data "$dir/data"; data=""; fi
cat >"$dir/script.txt" <<'SCRIPT'
expect 3 30000
send 04
SCRIPT
start_server "$dir" --script "$dir/script.txt"
"$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
wait_for_line "$dir/received.txt" '^255 ' 20
client_window
sleep 0.5
import -window "$WID" "$dir/before.png"
panel=640x465+0+7
if [ -n "$data" ]; then
  mean=$(region_stat "$dir/before.png" $panel mean)
  awk "BEGIN { exit !($mean > 0.02) }" || fail "log-on panel not shown (mean $mean)"
fi

xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
sleep 0.2
xdotool key Return
sleep 0.3
xdotool type --delay 50 hero
xdotool key Return
sleep 0.2
xdotool type --delay 50 secret
xdotool key Return
wait_for_line "$dir/received.txt" '^3 ' 20
expected="3 03$(hex_text hero)$(hex_zeros 28)$(hex_text secret)00"
grep -q "^$expected" "$dir/received.txt" || fail "log-on message: $(grep '^3 ' "$dir/received.txt")"

# The panel hides when the acceptance arrives; nothing is drawn where it was.
sleep 1
import -window "$WID" "$dir/after.png"
max=$(region_stat "$dir/after.png" 464x350+160+5 maxima)
[ "$max" = "0" ] || fail "log-on panel still shown (max $max)"
if [ -n "$data" ]; then
  diff=$(compare -metric AE "$dir/before.png" "$dir/after.png" null: 2>&1 || true)
  [ "${diff%% *}" -gt 10000 ] || fail "screen did not change ($diff pixels)"
fi
kill -0 "$client" || fail "client died"
echo ok
