# The client in a real window under Xvfb: a 640 x 480 window, black while logged out.
source "$(dirname "$0")/lib.sh"
window_test window_screenshot
start_server "$dir"
minimal_data "$dir/data"
"$VH_CLIENT" --window --scale=1 --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
wait_for_line "$dir/received.txt" '^255 ' 20
client_window
wid=$WID
sleep 0.5
import -window "$wid" "$dir/shot.png"
size=$(convert "$dir/shot.png" -format '%wx%h' info:)
[ "$size" = "640x480" ] || fail "window is $size, not 640x480"
max=$(convert "$dir/shot.png" -crop 640x360+0+0 -format '%[fx:maxima]' info:)
[ "$max" = "0" ] || fail "game view not black while logged out (max $max)"
kill -0 "$client" || fail "client died"
echo ok
