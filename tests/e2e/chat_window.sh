# The bottom panel in a real window under Xvfb, with the demo data set: after the log-on and
# the map, the panel shows its picture, the map title and the position; a chat line from the
# server (13) appears in the chat list; typing a line and Enter sends it (22), the first letter
# opening the chat entry.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test chat_window
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
link_data "$data" "$dir/data"

town_entry
# Yellow on black.
chat="0d$(hex_u16 $(((31 << 10) | (31 << 5))))$(hex_u16 0)$(hex_word 'Welcome to Varnholt, traveller')"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send $chat
send fc
expect 22 60000
SCRIPT
play_script
xdotool mousemove --window "$WID" 320 200
white='r > 0.8 && g > 0.8 && b > 0.8'
# The chat line in yellow in the list (the list itself is black).
wait_picture "$dir/panel.png" 20 "the chat line in the list" \
  has_colour "$dir/panel.png" 339x81+152+372 'r > 0.8 && g > 0.8 && b < 0.3' 0.002
# The panel's picture: its red and blue bars.
has_colour "$dir/panel.png" 10x30+523+421 'r > 0.7 && g < 0.3 && b < 0.3' 0.5 ||
  fail "the bottom panel shows no red bar"
has_colour "$dir/panel.png" 10x30+601+421 'b > 0.7 && r < 0.3 && g < 0.3' 0.4 ||
  fail "the bottom panel shows no blue bar"
# The map title in white on the title's inset.
has_colour "$dir/panel.png" 105x13+18+370 "$white" 0.008 || fail "no map title"

# The typed text in white where the chat entry opens, over the empty left end of the list.
entry=60x14+142+458
has_colour "$dir/panel.png" $entry "$white" 0 0 || fail "text in the chat entry before typing"
xdotool type --delay 60 "hello there"
wait_picture "$dir/typing.png" 10 "the typed text in the chat entry" \
  has_colour "$dir/typing.png" $entry "$white" 0.05
xdotool key Return
wait_for_line "$record" '^22 ' 20
expected="16$(hex_word 'hello there')"
grep -q "^22 $expected" "$record" || fail "chat message: $(grep '^22 ' "$record")"
kill -0 "$client" || fail "client died"
echo ok
