# The composed game view in a real window under Xvfb, with the demo data set: the server
# accepts the log-on and puts the player into the town (27); the ground and the frame
# decorations show; darkness (57, then 67) darkens it step by step; the picture menu (62)
# and a scroll page (54) appear over it. After each stage the server asks for the address
# (252 -> 254 answer), which tells the script that the stage has been drawn.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test scene_window
link_data "$data" "$dir/data"

id=$(hex_u32 77)
at="$(hex_u16 33)$(hex_u16 33)"
# Own character: a composite body of parts 1,1,1 (sprite\11100000.atz), facing south.
look="00010101000000000000000000"
enter="1b00${id}00000000$(hex_u16 4)${at}${look}$(hex_zeros 9)00$(hex_word 'Town.map,Town')"
place="1c${id}$(hex_u16 4)${at}"
icons="$(hex_u16 0)$(hex_u16 1)$(hex_u16 2)$(hex_u16 3)$(hex_zeros 24)"
title="$(hex_text Shop)$(hex_zeros 28)"
menu="3e$(hex_u32 7)04ff7fe003$(hex_u16 60000)${icons}${title}$(hex_word 'one,two,three')"
scroll="36$(hex_word Scroll1.txt)"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send fc
wait 2500
send 39$(hex_u16 5)
send $place
send fc
wait 2500
send 43$(printf '%02x' 10)00
send $place
send fc
wait 2500
send $menu
send fc
wait 2500
send $scroll
send fc
wait 4000
SCRIPT
start_server "$dir" --script "$dir/script.txt"
"$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
client_window

# stage N: waits for the N-th stage to be drawn (its answer to the address question).
stage() { wait_for_count "$dir/received.txt" '^254 ' "$1" 30 || fail "stage $1 was not reached"; }
# A patch of grass right of the square, away from the figures and the lamp; the darkness is
# measured by its green.
grass=90x50+535+195
green() { region_stat "$1" $grass mean.g; }
below() { awk -v a="$(green "$1")" -v b="$2" 'BEGIN { exit !(a < b) }'; }

stage 1
wait_picture "$dir/town.png" 20 "the grass in the town" \
  has_colour "$dir/town.png" $grass 'g > r && g > b && g > 0.3' 0.9
# The frame decorations: the view's right edge is drawn over the grass that lies beside it.
has_colour "$dir/town.png" 8x300+600+30 'g > r && g > b && g > 0.3' 0.5 || fail "no grass beside the edge"
has_colour "$dir/town.png" 8x300+632+30 'g > r && g > b && g > 0.3' 0 0.01 || fail "no decorations"

# Each step of darkness darkens the grass; the step is done once the grass stays as it is.
stage 2
town=$(green "$dir/town.png")
wait_picture "$dir/dusk.png" 20 "57 darkening the grass" below "$dir/dusk.png" "$(awk "BEGIN { print $town * 0.9 }")"
wait_still "$dir/dusk.png" $grass 20
stage 3
dusk=$(green "$dir/dusk.png")
wait_picture "$dir/night.png" 20 "67 darkening the grass further" \
  below "$dir/night.png" "$(awk "BEGIN { print $dusk * 0.5 }")"
wait_still "$dir/night.png" $grass 20

# The picture menu's blue frame, and then the scroll page's light text right of the menu, over
# the dark view.
menu_area=210x260+145+20
frame='b > 0.6 && r < 0.3 && g < 0.3'
has_colour "$dir/night.png" $menu_area "$frame" 0 0.002 || fail "a blue frame before the menu"
stage 4
wait_picture "$dir/menu.png" 20 "the menu's frame" has_colour "$dir/menu.png" $menu_area "$frame" 0.01
scroll_area=70x110+355+80
text='r > 0.6 && g > 0.6 && b > 0.6'
has_colour "$dir/menu.png" $scroll_area "$text" 0 0.005 || fail "light text before the scroll page"
stage 5
wait_picture "$dir/scroll.png" 20 "the scroll page's text" \
  has_colour "$dir/scroll.png" $scroll_area "$text" 0.02
kill -0 "$client" || fail "client died"
echo ok
