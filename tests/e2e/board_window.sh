# The notice board and the help page in a real window under Xvfb, with the demo data set. After
# the log-on the server sends three entries of the notice board, which opens; a double-click
# on the second line asks for entry 119, whose text then shows; a title and a text typed into
# the new entry's fields and "Send" post it (50), after which the newest page is asked for
# again (48 with 0). Escape closes the board; F1 then shows the help page with the lines of
# Help.txt, and F5 (after F1 hid it) the chat history with the two lines the server sent, on
# their blue background.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test board_window
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
link_data "$data" "$dir/data"

town_entry
entry() { printf '29%s%s00' "$(hex_u16 "$1")" "$(hex_text "$2")"; }
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send fc
send 0d$(hex_u16 32767)$(hex_u16 31)$(hex_word 'Elder: the sheep are gone!')
send 0d$(hex_u16 32767)$(hex_u16 31)$(hex_word 'Elder: please look for them.')
send $(entry 120 'Market day')
send $(entry 119 'Lost sheep')
send $(entry 118 'Welcome')
expect 49 60000
send 2a$(hex_word 'Three sheep went missing near the well.')
expect 50 60000
expect 1 110000
SCRIPT
play_script
import -window "$WID" "$dir/board.png"

# The board shows the three lines: its list area is no longer the game view.
memo_before=$(region_stat "$dir/board.png" 264x173+41+143 mean)

# A double-click on the second line (rows are 13 pixels from y 22) reads entry 119.
xdotool mousemove --window "$WID" 120 41
sleep 0.2
xdotool click --repeat 2 --delay 80 1
wait_for_line "$record" '^49 317700' 20 || fail "no read request for entry 119"
sleep 1
import -window "$WID" "$dir/read.png"
memo_after=$(region_stat "$dir/read.png" 264x173+41+143 mean)
awk -v a="$memo_after" -v b="$memo_before" 'BEGIN { exit !(a > b + 0.002) }' ||
  fail "the entry's text did not show (mean $memo_before -> $memo_after)"

# A new entry: the title, the text, "Send".
xdotool mousemove --window "$WID" 460 154 click 1
sleep 0.3
xdotool type --delay 40 "Found them"
xdotool mousemove --window "$WID" 450 240 click 1
sleep 0.3
xdotool type --delay 20 "All three sheep are back in the pen."
sleep 0.3
xdotool mousemove --window "$WID" 575 155 click 1
title=$(hex_text 'Found them')
text=$(hex_text 'All three sheep are back in the pen.')
wait_for_line "$record" "^50 32${title}00" 20 || fail "no post message"
grep -E "^50 32${title}" "$record" | grep -q "$(hex_u16 37)${text}0d\$" ||
  fail "the post's text is not as typed"
wait_for_count "$record" '^48 300000' 1 20 || fail "no list request after the post"

# Escape closes the board; F1 opens the help page.
xdotool key Escape
sleep 0.5
import -window "$WID" "$dir/closed.png"
xdotool key F1
sleep 1
import -window "$WID" "$dir/help.png"
closed=$(region_stat "$dir/closed.png" 569x293+40+23 mean)
help=$(region_stat "$dir/help.png" 569x293+40+23 mean)
awk -v a="$help" -v b="$closed" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > 0.02) }' ||
  fail "F1 did not show the help page (mean $closed -> $help)"
xdotool key F1
sleep 0.5
xdotool key F5
sleep 1
import -window "$WID" "$dir/history.png"
blue=$(region_stat "$dir/history.png" 569x293+40+23 'mean.b - mean.r')
awk -v b="$blue" 'BEGIN { exit !(b > 0.03) }' || fail "F5 did not show the chat lines (blue $blue)"
xdotool key F5
sleep 0.3
xdotool key alt+x
for i in $(seq 1 200); do kill -0 "$client" 2>/dev/null || break; sleep 0.05; done
kill -0 "$client" 2>/dev/null && fail "the client did not close on Alt+X"
echo "board window: read, post and help page as expected"
