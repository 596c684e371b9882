# Korean typing in a real window under Xvfb, through the desktop's input method as the player
# has it set up, talked to by the client's own input-method client. Each test picks the input
# method (hangul_input_method ibus|ibus-noforward|fcitx5) and runs korean_typing, which types
# into the log-on ID, the chat entry (four lines) and the notice board's title and text, and
# checks the code page 949 bytes that reach the server. Keys are typed only once the client's
# log says the edit's input context has the focus; nothing waits a fixed time.
# Skipped, saying so, where the input method, its Hangul engine or dbus-run-session is missing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_tool() { command -v "$1" >/dev/null || { echo "skipped: $1 is not installed ($2)"; exit 77; }; }

# Whether the ibus daemon has taken the Hangul engine; whether fcitx5 owns its bus name.
ibus_takes_hangul() { timeout 5 ibus engine hangul >/dev/null 2>&1; }
fcitx_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}

# hangul_input_method KIND NAME: checks the packages, enters a session bus of its own and sets
# up the window test NAME with the input method's private configuration.
hangul_input_method() {
  ime_kind=$1
  need_tool xdotool xdotool
  need_tool dbus-run-session dbus
  need_tool dbus-send dbus
  case $ime_kind in
    ibus | ibus-noforward)
      need_tool ibus-daemon ibus
      [ -x /usr/libexec/ibus-memconf ] || { echo "skipped: ibus-memconf is missing (ibus)"; exit 77; }
      [ -e /usr/share/ibus/component/hangul.xml ] ||
        { echo "skipped: the ibus Hangul engine is not installed (ibus-hangul)"; exit 77; }
      ;;
    fcitx5)
      need_tool fcitx5 fcitx5
      ls /usr/lib/*/fcitx5/hangul.so >/dev/null 2>&1 ||
        { echo "skipped: the fcitx5 Hangul engine is not installed (fcitx5-hangul)"; exit 77; }
      ;;
  esac
  # The input method talks over the session bus: the test runs inside a session of its own.
  if [ -z "${VH_IN_DBUS_SESSION:-}" ]; then
    VH_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
  fi
  data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
  window_test "$2"
  trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
  link_data "$data" "$dir/data"
  # The input method's settings live in the test's own folder.
  export XDG_CONFIG_HOME="$dir/config"
  mkdir -p "$XDG_CONFIG_HOME"
  case $ime_kind in
    ibus | ibus-noforward) start_ibus ;;
    fcitx5) start_fcitx5 ;;
  esac
}

# ibus with its Hangul engine. Its settings come from a key file of the test's own (the memory
# backend would keep them in each process apart); forwarding is the engine's default.
start_ibus() {
  local forwarding=true
  [ "$ime_kind" = ibus-noforward ] && forwarding=false
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '[org/freedesktop/ibus/engine/hangul]\nuse-event-forwarding=%s\n' "$forwarding" \
    >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
  export XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus GSETTINGS_BACKEND=keyfile
  export XDG_DATA_DIRS="$XDG_DATA_DIRS:/usr/local/share:/usr/share"
  ibus-daemon --daemonize --panel=disable --config=/usr/libexec/ibus-memconf >"$dir/ibus.log" 2>&1
  ime_cleanup() { timeout 5 ibus exit >/dev/null 2>&1 || true; window_test_cleanup; }
  trap ime_cleanup EXIT
  wait_for 20 "ibus to take the Hangul engine" ibus_takes_hangul ||
    fail "ibus did not take the Hangul engine: $(cat "$dir/ibus.log")"
}

# fcitx5 with its Hangul engine beside the US keyboard, only the addons the test needs.
start_fcitx5() {
  mkdir -p "$XDG_CONFIG_HOME/fcitx5"
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=hangul

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=hangul
Layout=

[GroupOrder]
0=Default
PROFILE
  export XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx
  fcitx5 --disable=all --enable=dbus,dbusfrontend,hangul,keyboard >"$dir/fcitx5.log" 2>&1 &
  fcitx_pid=$!
  ime_cleanup() { end_process "${fcitx_pid:-}"; window_test_cleanup; }
  trap ime_cleanup EXIT
  wait_for 10 "fcitx5 on the bus" fcitx_on_bus ||
    fail "fcitx5 did not come onto the bus: $(cat "$dir/fcitx5.log")"
}

# The switch between Latin and Hangul: ibus-hangul's Shift+Space, fcitx5's trigger key. Only
# the log-on ID needs it: the chat entry and the board ask for the mode they want themselves.
toggle_hangul() {
  if [ "$ime_kind" = fcitx5 ]; then xdotool key ctrl+space; else xdotool key shift+space; fi
}

# focus_in N: waits until the client has given an edit the input method's focus N times in all.
focus_in() {
  wait_for_count "$dir/client.err" 'input method: focus in' "$1" 30 || {
    import -window "$WID" "$dir/no_focus.png" 2>/dev/null || true
    fail "the input method's focus did not come ($1): $(tail -5 "$dir/client.err")"
  }
}

# focus_moves COMMAND...: runs COMMAND until the input method's focus has come once more (for a
# panel that shows only once a message has arrived).
focus_moves() {
  local n tries
  n=$(($(grep -c 'input method: focus in' "$dir/client.err" || true) + 1))
  for tries in $(seq 1 20); do
    "$@"
    wait_for_count "$dir/client.err" 'input method: focus in' "$n" 1 2>/dev/null && return 0
  done
  focus_in "$n"
}

# focus_after COMMAND...: runs COMMAND once and waits until the input method's focus has come
# once more.
focus_after() {
  local n
  n=$(($(grep -c 'input method: focus in' "$dir/client.err" || true) + 1))
  "$@"
  focus_in "$n"
}

korean_typing() {
  town_entry
  entry() { printf '29%s%s00' "$(hex_u16 "$1")" "$(hex_text "$2")"; }
  cat >"$dir/script.txt" <<SCRIPT
expect 3 90000
send 04
send $enter
send fc
expect 48 90000
send $(entry 120 'Market day')
expect 50 90000
expect 1 110000
SCRIPT
  start_server "$dir" --script "$dir/script.txt"
  "$VH_CLIENT" --verbose --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" \
    2>"$dir/client.err" &
  client=$!
  record="$dir/received.txt"
  wait_for_count "$record" '^255 ' 1 40
  client_window
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
  grep -q "input method: $ime_kind_name," "$dir/client.err" ||
    fail "the client does not use its own client for $ime_kind_name: $(grep 'input method' "$dir/client.err")"

  # The log-on ID: r k s 1 is 간1; Enter goes on to the password, digits that pass through the
  # Hangul mode as they are.
  focus_after xdotool key Return
  local n
  n=$(($(grep -c 'input method: focus in' "$dir/client.err") + 1))
  toggle_hangul
  xdotool key r k s 1 Return
  focus_in $n
  xdotool key 2 4 6 8 Return
  wait_for_line "$record" '^3 ' 30
  grep -q "^3 03b0a331$(hex_zeros 29)$(hex_text 2468)00" "$record" ||
    fail "log-on message: $(grep '^3 ' "$record")"
  [ "$(grep -c '^3 ' "$record")" -eq 1 ] || fail "the log-on was sent more than once (one Enter)"

  # The chat entry, once the map is entered (the client answers with 254). It asks for Hangul
  # itself, and for Latin again when it closes, so that the game keys work afterwards.
  wait_for_line "$record" '^254 ' 30
  local lines=0 keys want sent
  xdotool mousemove --window "$WID" 320 200
  for keys in "r k s Return:b0a3" "r k s space Return:b0a320" "r k s 1 Return:b0a331" \
    "r k s BackSpace Return:b0a1"; do
    want=${keys#*:}
    focus_after xdotool key apostrophe
    # shellcheck disable=SC2086
    xdotool key ${keys%:*}
    lines=$((lines + 1))
    wait_for_count "$record" '^22 ' $lines 30 || fail "chat line $lines (${keys%:*}) not sent"
    sent=$(grep '^22 ' "$record" | sed -n "${lines}p")
    [[ $sent == "22 16$(hex_u16 $((${#want} / 2)))${want}"* ]] ||
      fail "chat line $lines (${keys%:*}): $sent, wanted the text $want"
  done

  # The notice board: the title composes 간 and a click into the text moves the focus, which
  # keeps it; the text is six times 간 and a space, then 간1 (the board wants 20 bytes at
  # least); "Send" posts both.
  xdotool key n
  wait_for_line "$record" '^48 ' 30
  # The board opens when the server's list has arrived: the title is clicked until it has the
  # focus.
  focus_moves xdotool mousemove --window "$WID" 460 154 click 1
  xdotool key r k s
  focus_after xdotool mousemove --window "$WID" 450 240 click 1
  xdotool key r k s space r k s space r k s space r k s space r k s space r k s space r k s 1
  xdotool mousemove --window "$WID" 575 155 click 1
  wait_for_line "$record" '^50 ' 30 || {
    import -window "$WID" "$dir/no_post.png" 2>/dev/null || true
    fail "no post message"
  }
  grep -q '^50 32b0a300' "$record" || fail "the post's title is not 간: $(grep '^50 ' "$record")"
  grep '^50 ' "$record" | grep -q "$(hex_u16 22)$(printf 'b0a320%.0s' 1 2 3 4 5 6)b0a3310d\$" ||
    fail "the post's text is not as typed: $(grep '^50 ' "$record")"
  kill -0 "$client" || fail "client died"
}

# After korean_typing with ibus: the daemon goes away; the client says so once and the keys of
# the next chat line are typed as they are.
lost_bus_typing() {
  timeout 5 ibus exit >/dev/null 2>&1 || true
  wait_for_line "$dir/client.err" "lost the input method's bus" 20 || fail "the lost bus went unnoticed"
  xdotool key Escape
  focus_after xdotool key apostrophe
  xdotool key a b Return
  wait_for_count "$record" '^22 ' 5 30 || fail "no chat line after the bus was lost"
  [[ $(grep '^22 ' "$record" | sed -n 5p) == "22 16$(hex_u16 2)$(hex_text ab)"* ]] ||
    fail "chat line after the bus was lost: $(grep '^22 ' "$record" | sed -n 5p)"
  [ "$(grep -c "lost the input method's bus" "$dir/client.err")" -eq 1 ] || fail "more than one warning"
  kill -0 "$client" || fail "client died"
}
