# The log-on panel's "New Account" entry with a browser opener that finds no browser (as
# xdg-open does on a machine without one): a box names the address, and the client stays at
# the log-on panel instead of ending.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
window_test web_page_window
# The demo data set: no box of a missing file stands in the way.
data=$(kit_data) || { echo "no demo data set (the kit is not built)"; exit 77; }
link_data "$data" "$dir/data"
rm -f "$dir/data/URLini.ini"
printf '[URLini]\r\nStartURL=http://127.0.0.1:1/sign_up.asp\r\n' >"$dir/data/URLini.ini"
mkdir -p "$dir/bin"
printf '#!/bin/sh\necho "xdg-open: no method available for opening '"'"'$1'"'"'" >&2\nexit 3\n' \
  >"$dir/bin/xdg-open"
chmod +x "$dir/bin/xdg-open"
cat >"$dir/script.txt" <<'SCRIPT'
expect 255
expect 1 60000
SCRIPT
start_server "$dir" --script "$dir/script.txt"
PATH="$dir/bin:$PATH" "$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" \
  >"$dir/client.out" 2>"$dir/client.err" &
client=$!
wait_for_line "$dir/received.txt" '^255 ' 20 || fail "no greeting"
client_window
[ -s "$VARNHOLT_MESSAGE_LOG" ] && fail "boxes at start: $(cat "$VARNHOLT_MESSAGE_LOG")"
xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
# Up from the second entry selects the first, Enter opens its page.
xdotool key Up
xdotool key Return
wait_for_line "$VARNHOLT_MESSAGE_LOG" 'http://127\.0\.0\.1:1/sign_up\.asp' 20 ||
  fail "no box naming the address: $(tail -n 3 "$VARNHOLT_MESSAGE_LOG")"
grep -q "by hand" "$VARNHOLT_MESSAGE_LOG" || fail "the box does not say how to open it"
# The box is the opener's outcome: the panel stays, nothing is left to end the client.
kill -0 "$client" 2>/dev/null || fail "the client ended: $(cat "$dir/client.err")"
grep -q '^1 ' "$dir/received.txt" && fail "the client sent the leave message"
echo ok
