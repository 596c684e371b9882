# The chat entry with a Korean input method in a real window under Xvfb: ibus with its Hangul
# engine, talked to through XIM. After the log-on and the map, the apostrophe opens the empty
# chat entry, Shift+Space switches the input method to Hangul, and r, k, s compose "간": the
# composition is drawn in the entry. Enter only commits it (nothing is sent, the entry stays
# open); the next Enter sends 22 whose text is the code page 949 bytes of "간" (B0 A3).
# Skipped, saying so, where ibus, its Hangul engine or dbus-run-session are not installed.
source "$(dirname "$0")/lib.sh"
for tool in xdotool ibus ibus-daemon dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (ibus, ibus-hangul, dbus-x11)"; exit 77; }
done
memconf=/usr/libexec/ibus-memconf
[ -x "$memconf" ] || { echo "skipped: $memconf is missing (ibus)"; exit 77; }
[ -e /usr/share/ibus/component/hangul.xml ] || { echo "skipped: the ibus Hangul engine is not installed (ibus-hangul)"; exit 77; }
# The input method talks over the session bus: the test runs inside a session of its own.
if [ -z "${VH_IN_DBUS_SESSION:-}" ]; then
  VH_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test hangul_window
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
link_data "$data" "$dir/data"

# The Hangul engine's settings from a file of the test's own (the memory backend would keep
# them in each process apart): with event forwarding on, the engine takes every Enter and
# sends it back by a signal that this SDL does not read, so no Enter would ever arrive.
export XDG_CONFIG_HOME="$dir/config"
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
printf '[org/freedesktop/ibus/engine/hangul]\nuse-event-forwarding=false\n' \
  >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
export XMODIFIERS=@im=ibus SDL_IM_MODULE=ibus GSETTINGS_BACKEND=keyfile
# The settings' schemas are the system's (the tests' own data folders come first).
export XDG_DATA_DIRS="$XDG_DATA_DIRS:/usr/local/share:/usr/share"
ibus-daemon --xim --daemonize --panel=disable --config="$memconf" >"$dir/ibus.log" 2>&1
ibus_cleanup() { timeout 5 ibus exit >/dev/null 2>&1 || true; window_test_cleanup; }
trap ibus_cleanup EXIT
engine=""
for i in $(seq 1 60); do
  if timeout 5 ibus engine hangul >/dev/null 2>&1; then engine=hangul; break; fi
  sleep 0.5
done
[ -n "$engine" ] || fail "ibus did not take the Hangul engine: $(cat "$dir/ibus.log")"

town_entry
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send fc
expect 22 90000
SCRIPT
play_script
xdotool mousemove --window "$WID" 320 200
entry=292x19+140+456

xdotool key apostrophe
sleep 0.5
import -window "$WID" "$dir/open.png"
xdotool key shift+space
sleep 0.5
xdotool key r
sleep 0.2
xdotool key k
sleep 0.2
xdotool key s
sleep 0.7
import -window "$WID" "$dir/composing.png"
# The composition stands in the entry, which was empty before.
convert "$dir/open.png" -crop $entry +repage "$dir/open_entry.png"
convert "$dir/composing.png" -crop $entry +repage "$dir/composing_entry.png"
shown=$(compare -metric AE -fuzz 10% "$dir/open_entry.png" "$dir/composing_entry.png" null: 2>&1 || true)
[ "${shown%% *}" -gt 20 ] || fail "no composition drawn in the chat entry (${shown%% *} pixels changed)"

xdotool key Return
wait_for_line "$record" '^22 ' 20
grep -q '^22 160200b0a3' "$record" || fail "chat message: $(grep '^22 ' "$record")"
kill -0 "$client" || fail "client died"
echo ok
