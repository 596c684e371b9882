# The client in a real window under Xvfb: a 640 x 480 window with a message box drawn in it by
# the client itself, in Korean (the data set lacks bubble.atz). While the box is open the
# network goes on: the server's address query is answered. Enter closes the box.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
window_test window_screenshot
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
link_data "$data" "$dir/data"
rm "$dir/data/bubble.atz"
cat >"$dir/script.txt" <<'SCRIPT'
expect 255
wait 1500
send fc
expect 254 30000
wait 60000
SCRIPT
start_server "$dir" --script "$dir/script.txt"
"$VH_CLIENT" --window --scale=1 --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
wait_for_line "$dir/received.txt" '^255 ' 20
client_window
wait_for_line "$dir/messages.log" 'bubble\.atz이 없습니다\.' 10 || fail "no box for bubble.atz: $(cat "$dir/messages.log")"
wait_for_line "$dir/received.txt" '^254 ' 20
# The box lies in the middle: its caption bar is dark blue, its text light.
centre=240x80+200+200
blue='b > 0.4 && r < 0.3'
light='r > 0.7 && g > 0.7 && b > 0.7'
wait_picture "$dir/box.png" 20 "the message box" has_colour "$dir/box.png" $centre "$blue" 0.05
size=$(convert "$dir/box.png" -format '%wx%h' info:)
[ "$size" = "640x480" ] || fail "window is $size, not 640x480"
has_colour "$dir/box.png" $centre "$light" 0.005 || fail "the box shows no text"

focus_window
xdotool key Return
wait_picture "$dir/closed.png" 10 "the box closed after Enter" \
  has_colour "$dir/closed.png" $centre "$blue" 0 0.01
kill -0 "$client" || fail "client died"
echo ok
