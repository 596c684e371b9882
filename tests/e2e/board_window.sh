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
white='r > 0.8 && g > 0.8 && b > 0.8'
light='r > 0.6 && g > 0.6 && b > 0.6'
grass=90x50+535+195
green='g > r && g > b && g > 0.3'
# The board shows the three lines in white in its list; its text area is still black.
list=200x40+40+22
memo=264x173+41+143
wait_picture "$dir/board.png" 20 "the board's three lines" has_colour "$dir/board.png" $list "$white" 0.008
has_colour "$dir/board.png" $memo "$white" 0 0 || fail "text in the board's text area before a read"

# A double-click on the second line (rows are 13 pixels from y 22) reads entry 119, whose text
# then shows in the text area.
xdotool mousemove --window "$WID" 120 41
xdotool click --repeat 2 --delay 80 1
wait_for_line "$record" '^49 317700' 20 || fail "no read request for entry 119"
wait_picture "$dir/read.png" 20 "the entry's text" has_colour "$dir/read.png" $memo "$white" 0.0012

# A new entry: the title, the text, "Send". A field takes the keys once it shows its caret.
title_field=150x18+385+146
text_field=280x140+320+172
xdotool mousemove --window "$WID" 460 154 click 1
wait_picture "$dir/title.png" 10 "the caret in the title field" \
  region_changed "$dir/read.png" "$dir/title.png" $title_field 4
xdotool type --delay 40 "Found them"
wait_picture "$dir/titled.png" 10 "the typed title" \
  has_colour "$dir/titled.png" $title_field "$light" 0.012
xdotool mousemove --window "$WID" 450 240 click 1
wait_picture "$dir/text.png" 10 "the caret in the text field" \
  region_changed "$dir/titled.png" "$dir/text.png" $text_field 4
xdotool type --delay 20 "All three sheep are back in the pen."
wait_picture "$dir/texted.png" 10 "the typed text" \
  has_colour "$dir/texted.png" $text_field "$light" 0.002
xdotool mousemove --window "$WID" 575 155 click 1
title=$(hex_text 'Found them')
text=$(hex_text 'All three sheep are back in the pen.')
wait_for_line "$record" "^50 32${title}00" 20 || fail "no post message"
grep -E "^50 32${title}" "$record" | grep -q "$(hex_u16 37)${text}0d\$" ||
  fail "the post's text is not as typed"
wait_for_count "$record" '^48 300000' 1 20 || fail "no list request after the post"

# Escape closes the board, which uncovers the town; F1 opens the help page with its white lines
# over the town, F1 again closes it.
xdotool key Escape
wait_picture "$dir/closed.png" 10 "the town after the board closed" \
  has_colour "$dir/closed.png" $grass "$green" 0.9
page=569x293+40+23
xdotool key F1
wait_picture "$dir/help.png" 10 "the help page" has_colour "$dir/help.png" $page "$white" 0.006
has_colour "$dir/help.png" $grass "$green" 0 0.01 || fail "the help page does not cover the town"
xdotool key F1
wait_picture "$dir/help_closed.png" 10 "the town after the help page closed" \
  has_colour "$dir/help_closed.png" $grass "$green" 0.9
# F5 shows the chat history: the two lines on their blue background.
xdotool key F5
wait_picture "$dir/history.png" 10 "the chat lines on blue" \
  has_colour "$dir/history.png" $page 'b > 0.8 && r < 0.3 && g < 0.3' 0.03
xdotool key F5
xdotool key alt+x
wait_gone "$client" "the client to close on Alt+X" 10 || fail "the client did not close on Alt+X"
echo "board window: read, post and help page as expected"
