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
sleep 0.3
import -window "$WID" "$dir/panel.png"

# The panel's picture: not one flat colour.
spread=$(region_stat "$dir/panel.png" 640x120+0+360 standard_deviation)
awk "BEGIN { exit !($spread > 0.03) }" || fail "the bottom panel shows no picture (spread $spread)"
# The chat line in yellow in the list (the list itself is black).
red=$(region_stat "$dir/panel.png" 339x81+152+372 maxima.r)
blue=$(region_stat "$dir/panel.png" 339x81+152+372 maxima.b)
awk "BEGIN { exit !($red > 0.8 && $blue < 0.3) }" || fail "no chat line in the list (red $red, blue $blue)"
# The map title in white on the title's inset.
title=$(region_stat "$dir/panel.png" 105x13+18+370 maxima)
awk "BEGIN { exit !($title > 0.8) }" || fail "no map title ($title)"

xdotool type --delay 60 "hello there"
sleep 0.3
import -window "$WID" "$dir/typing.png"
entry=$(region_stat "$dir/typing.png" 292x19+140+456 maxima)
awk "BEGIN { exit !($entry > 0.8) }" || fail "the chat entry shows no text ($entry)"
xdotool key Return
wait_for_line "$record" '^22 ' 20
expected="16$(hex_word 'hello there')"
grep -q "^22 $expected" "$record" || fail "chat message: $(grep '^22 ' "$record")"
kill -0 "$client" || fail "client died"
echo ok
