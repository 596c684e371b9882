# The client in a real window under Xvfb: a 640 x 480 window, black while logged out.
source "$(dirname "$0")/lib.sh"
command -v Xvfb >/dev/null || fail "Xvfb missing"
dir=$(e2e_dir window_screenshot)
display_num=$((90 + RANDOM % 400))
Xvfb ":$display_num" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  kill "${client:-}" 2>/dev/null || true
  stop_server
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$display_num" SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
unset SDL_VIDEODRIVER
for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
start_server "$dir"
mkdir -p "$dir/data"
"$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
wait_for_line "$dir/received.txt" '^255 ' 20
wid=""
for i in $(seq 1 1200); do
  wid=$(xdotool search --onlyvisible --name 'Varnholt' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || fail "no client window"
sleep 0.5
import -window "$wid" "$dir/shot.png"
size=$(convert "$dir/shot.png" -format '%wx%h' info:)
[ "$size" = "640x480" ] || fail "window is $size, not 640x480"
max=$(convert "$dir/shot.png" -crop 640x360+0+0 -format '%[fx:maxima]' info:)
[ "$max" = "0" ] || fail "game view not black while logged out (max $max)"
kill -0 "$client" || fail "client died"
echo ok
