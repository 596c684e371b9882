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
wid=$WID
grep -q 'bubble.atz이 없습니다.' "$dir/messages.log" || fail "no box for bubble.atz: $(cat "$dir/messages.log")"
wait_for_line "$dir/received.txt" '^254 ' 20
sleep 0.3
import -window "$wid" "$dir/box.png"
size=$(convert "$dir/box.png" -format '%wx%h' info:)
[ "$size" = "640x480" ] || fail "window is $size, not 640x480"
# The box lies in the middle: its caption bar is dark blue, its text light.
centre=240x80+200+200
blue=$(convert "$dir/box.png" -crop $centre +repage -fx 'b > 0.4 && r < 0.3 ? 1 : 0' -format '%[fx:mean]' info:)
light=$(convert "$dir/box.png" -crop $centre +repage -fx 'r > 0.7 && g > 0.7 && b > 0.7 ? 1 : 0' -format '%[fx:mean]' info:)
awk "BEGIN { exit !($blue > 0.05 && $light > 0.005) }" || fail "no box drawn (blue $blue, light $light)"

xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.2
xdotool key Return
sleep 1
import -window "$wid" "$dir/closed.png"
blue=$(convert "$dir/closed.png" -crop $centre +repage -fx 'b > 0.4 && r < 0.3 ? 1 : 0' -format '%[fx:mean]' info:)
awk "BEGIN { exit !($blue < 0.01) }" || fail "box still shown after Enter (blue $blue)"
kill -0 "$client" || fail "client died"
echo ok
