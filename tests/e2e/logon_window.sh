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
if [ -n "$data" ]; then
  # The panel's picture: the title in yellow letters.
  wait_picture "$dir/panel.png" 20 "the log-on panel's title" \
    has_colour "$dir/panel.png" 260x60+190+45 'r > 0.8 && g > 0.6 && b < 0.5' 0.1
else
  wait_still "$dir/panel.png" 640x480+0+0 20
fi

log_on_keys hero secret
wait_for_line "$dir/received.txt" '^3 ' 20
expected="3 03$(hex_text hero)$(hex_zeros 28)$(hex_text secret)00"
grep -q "^$expected" "$dir/received.txt" || fail "log-on message: $(grep '^3 ' "$dir/received.txt")"

# The panel hides when the acceptance arrives; nothing is drawn where it was.
wait_picture "$dir/after.png" 10 "the log-on panel hidden" \
  region_holds "$dir/after.png" 464x350+160+5 'maxima == 0'
if [ -n "$data" ]; then
  has_colour "$dir/after.png" 260x60+190+45 'r > 0.8 && g > 0.6 && b < 0.5' 0 0 ||
    fail "the log-on panel's title is still shown"
fi
kill -0 "$client" || fail "client died"
echo ok
