# Shared helpers of the end-to-end scripts. Expects VH_CLIENT, VH_SERVER and VH_WORK.
set -euo pipefail

# The client's own files (its settings, screenshots) go under the work folder, never into the
# user's folders, and no data folder of the user's is found by accident.
export XDG_CONFIG_HOME="$VH_WORK/xdg/config" XDG_DATA_HOME="$VH_WORK/xdg/data"
export XDG_DATA_DIRS="$VH_WORK/xdg/shared" XDG_PICTURES_DIR="$VH_WORK/xdg/pictures"
unset VARNHOLT_DATA
# The toolkit's text is drawn with the project's own Korean font dependency, never with what
# else the machine has installed; without it, with the data set's bitmap fonts.
nanum=/usr/share/fonts/truetype/nanum/NanumGothic.ttf
if [ -f "$nanum" ]; then export VH_FONT="$nanum"; else export VH_FONT=/nonexistent/font.ttf; fi

# minimal_data DIR: a data folder with one of the game's files (a blank Latin font) and none of
# the others, so that the client starts and shows a box for each missing one.
minimal_data() { mkdir -p "$1" && head -c 4096 /dev/zero >"$1/Eng.Fnt"; }

e2e_dir() {
  local d="$VH_WORK/$1"
  rm -rf "$d"
  mkdir -p "$d"
  echo "$d"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for SECONDS WHAT COMMAND [ARGS...]: runs COMMAND every 50 ms until it succeeds; after
# SECONDS without success, says that it timed out waiting for WHAT and returns 1. Every wait of
# the scripts goes through here: they wait on a condition, never for a fixed time.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(($(date +%s%N) / 1000000 + seconds * 1000))
  until "$@"; do
    if [ "$(($(date +%s%N) / 1000000))" -ge "$deadline" ]; then
      echo "timed out after $seconds s waiting for $what" >&2
      return 1
    fi
    sleep 0.05
  done
}

# server_port DIR: sets PORT once the server has written the port it listens on.
server_port() {
  PORT=$(sed -n 's/^listening on \([0-9]*\).*/\1/p' "$1/server.out" | head -n 1)
  [ -n "$PORT" ]
}

# start_server DIR ARGS... : starts the scripted server on a free port; sets SERVER_PID, PORT.
start_server() {
  local dir=$1
  shift
  "$VH_SERVER" --port 0 --record "$dir/received.txt" "$@" >"$dir/server.out" 2>"$dir/server.err" &
  SERVER_PID=$!
  wait_for 5 "the server's port" server_port "$dir" && return 0
  cat "$dir/server.err" >&2
  return 1
}

stop_server() { kill "${SERVER_PID:-}" 2>/dev/null || true; wait "${SERVER_PID:-}" 2>/dev/null || true; }

# wait_for_line FILE PATTERN SECONDS: waits until a line of FILE matches PATTERN.
wait_for_line() { wait_for "$3" "/$2/ in $1" has_line "$1" "$2"; }
has_line() { grep -qE "$2" "$1" 2>/dev/null; }

export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp:print_suppressions=0"

# kit_data: prints the folder of the demo data set, generated once per build directory by
# varnholt-kit (VH_KIT); fails when the kit is not built or could not write it.
kit_data() {
  [ -n "${VH_KIT:-}" ] && [ -x "$VH_KIT" ] || return 1
  local out="$VH_WORK/kit"
  (
    flock 9
    if [ ! -f "$out/done" ] || [ "$VH_KIT" -nt "$out/done" ]; then
      rm -rf "$out"
      "$VH_KIT" "$out/data" >"$VH_WORK/kit.log" 2>&1 && touch "$out/done"
    fi
  ) 9>"$VH_WORK/kit.lock"
  [ -f "$out/done" ] && echo "$out/data"
}

# link_data FROM TO: TO becomes a folder of links to FROM's files (files a test adds,
# such as a changed Addr.adr, stay in TO).
link_data() {
  [ -d "$1" ] || fail "link_data: no folder $1"
  local from
  from=$(cd "$1" && pwd)
  mkdir -p "$2" && cp -rs "$from/." "$2"
}

# start_xvfb DIR: a private X server on a display number it picks itself (so that two tests,
# or a server still shutting down, never share one); sets DISPLAY and XVFB_PID.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb missing"
  local number_file="$1/xvfb.display" n
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >"$1/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_for 20 "Xvfb's display number" test -s "$number_file" || fail "Xvfb did not start"
  n=$(tr -d '\n' <"$number_file")
  export DISPLAY=":$n"
  wait_for 10 "Xvfb to answer" xvfb_answers || fail "Xvfb did not answer"
}

xvfb_answers() { xdpyinfo >/dev/null 2>&1; }

# window_test NAME: sets dir to the test's folder, starts a private X server with the client's
# environment for a window, and stops the client ($client), the server and the X server on exit.
window_test() {
  dir=$(e2e_dir "$1")
  trap window_test_cleanup EXIT
  start_xvfb "$dir"
  export SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
  unset SDL_VIDEODRIVER
}
# Each process is waited for, so that a test run again at once never meets the last run's
# client or X server still writing into its folder.
window_test_cleanup() {
  end_process "${client:-}"
  stop_server
  end_process "${XVFB_PID:-}"
}
# end_process PID: asks the process to end, gives it five seconds, then kills it.
end_process() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  wait_for 5 "process $1 to end" process_gone "$1" 2>/dev/null || kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }
# wait_gone PID WHAT SECONDS: waits until the process has ended by itself.
wait_gone() { wait_for "$3" "$2" process_gone "$1"; }

# cell X Y: a map cell as two little-endian 16-bit values.
cell() { printf '%s%s' "$(hex_u16 "$1")" "$(hex_u16 "$2")"; }

# client_window: waits for the client's window; sets WID. The window is looked up by its
# caption, its class and the client's process, whichever answers first.
client_window() { wait_for 60 "the client's window" find_window || fail "no client window"; }
find_window() {
  WID=$({ xdotool search --onlyvisible --name 'Varnholt' ||
          xdotool search --onlyvisible --class 'varnholt' ||
          xdotool search --onlyvisible --pid "${client:-0}" || true; } 2>/dev/null | head -n 1)
  [ -n "$WID" ]
}
# focus_window: gives the client's window ($WID) the keyboard and waits until the X server says
# it has it.
focus_window() {
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
  wait_for 10 "the window to have the focus" has_focus || fail "the window did not get the focus"
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]; }

# Pictures are checked region by region: a region is a GEOMETRY (WxH+X+Y) of the window.
# snap FILE: the client's window ($WID) as a picture.
snap() { import -window "$WID" "$1" 2>/dev/null; }
# region_stat PNG GEOMETRY FX: e.g. region_stat shot.png 100x50+10+20 mean
region_stat() { convert "$1" -crop "$2" +repage -format "%[fx:$3]" info:; }
# region_holds PNG GEOMETRY EXPRESSION: whether an expression of the region's statistics holds,
# e.g. 'maxima == 0' (the region is black).
region_holds() { [ "$(region_stat "$1" "$2" "($3) ? 1 : 0")" = 1 ]; }
# colour_share PNG GEOMETRY CONDITION: the share (0 to 1) of the region's pixels whose colour
# meets CONDITION, an expression of r, g and b (0 to 1 each), e.g. 'b > 0.4 && r < 0.3'.
colour_share() { convert "$1" -crop "$2" +repage -fx "($3) ? 1 : 0" -format '%[fx:mean]' info:; }
# has_colour PNG GEOMETRY CONDITION LOW [HIGH]: whether the share of the region's pixels that
# meet CONDITION is at least LOW (and at most HIGH).
has_colour() {
  awk -v s="$(colour_share "$1" "$2" "$3")" -v low="$4" -v high="${5:-1}" \
    'BEGIN { exit !(s >= low && s <= high) }'
}
# pixels_changed A B GEOMETRY [FUZZ]: how many pixels of the region differ between two pictures
# (by more than FUZZ, e.g. 5%).
pixels_changed() {
  local n
  n=$(compare -metric AE ${4:+-fuzz "$4"} "$1[$3]" "$2[$3]" null: 2>&1 || true)
  echo "${n%% *}"
}
# region_changed A B GEOMETRY LOW [FUZZ]: whether at least LOW pixels of the region differ.
region_changed() { [ "$(pixels_changed "$1" "$2" "$3" "${5:-}")" -ge "$4" ]; }
# wait_picture FILE SECONDS WHAT TEST [ARGS...]: takes the window's picture into FILE until the
# command TEST (which reads FILE) succeeds; fails the test naming WHAT after SECONDS.
wait_picture() {
  local file=$1 seconds=$2 what=$3
  shift 3
  wait_for "$seconds" "$what" snap_until "$file" "$@" || fail "no picture showed $what"
}
snap_until() {
  local file=$1
  shift
  snap "$file" && "$@"
}

# hex_text TEXT: the bytes of TEXT as lower-case hex.
hex_text() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
# hex_u16 N / hex_u32 N: little-endian hex.
hex_u16() { printf '%02x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
hex_u32() { printf '%s%s' "$(hex_u16 $(($1 & 65535)))" "$(hex_u16 $((($1 >> 16) & 65535)))"; }
# hex_zeros N: N zero bytes.
hex_zeros() { printf '%0*d' $(($1 * 2)) 0; }
# hex_word TEXT: a word string (16-bit length, then the bytes).
hex_word() { printf '%s%s' "$(hex_u16 ${#1})" "$(hex_text "$1")"; }

# wait_for_count FILE PATTERN N SECONDS: waits until N lines of FILE match PATTERN.
wait_for_count() { wait_for "$4" "$3 lines /$2/ in $1" has_count "$1" "$2" "$3"; }
has_count() { [ "$(grep -cE "$2" "$1" 2>/dev/null || true)" -ge "$3" ]; }

# The entry into the demo town most window tests start with (message 27): the player, id 77,
# at (33, 33) facing south with the composite body 11100000. Sets me, body and enter.
town_entry() {
  me=$(hex_u32 77)
  body="00010101000000000000000000"
  enter="1b00${me}00000000$(hex_u16 4)$(cell 33 33)${body}$(hex_zeros 9)00$(hex_word 'Town.map,Town')"
}

# play_script: starts the scripted server on $dir/script.txt and the client in a window on
# $dir/data, and returns once the client has answered the address question (254), its window
# has the focus and its picture has stopped changing. Sets client, record and WID.
play_script() {
  start_server "$dir" --script "$dir/script.txt"
  "$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
  client=$!
  record="$dir/received.txt"
  wait_for_count "$record" '^254 ' 1 40
  client_window
  focus_window
  wait_still "$dir/entered.png" 640x480+0+0 20
}

# wait_still FILE GEOMETRY SECONDS: waits until two pictures of the window taken one after the
# other agree in the region (the client has drawn what it was told); the last one is in FILE.
wait_still() {
  snap "$1"
  wait_for "$3" "the window to stop changing in $2" still_since "$1" "$2" ||
    fail "the window kept changing in $2"
}
still_since() {
  local next="${1%.png}.next.png" still=0
  snap "$next" || return 1
  region_changed "$1" "$next" "$2" 1 && still=1
  mv "$next" "$1"
  return $still
}

# The client takes at most one game key every 250 ms. note_game_key: notes the moment the last
# game key's message was seen on the wire, which is after the client took the key;
# past_game_key_gate: waits until more than the gate has passed since then.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
note_game_key() { game_key_seen=$(now_ms); }
gate_passed() { [ $(($(now_ms) - game_key_seen)) -gt 400 ]; }
past_game_key_gate() { wait_for 5 "the game-key gate" gate_passed; }

# log_on_keys NAME PASSWORD: logs on through the keyboard in the client's window ($WID), whose
# log-on panel shows: Enter opens the fields; each field takes its text once it shows its caret,
# and Enter follows each. The pictures go to $dir/NAME-*.png.
log_on_keys() {
  local shots="$dir/$1"
  focus_window
  snap "$shots-panel.png"
  xdotool key Return
  wait_picture "$shots-id.png" 10 "the caret in the ID field" \
    region_changed "$shots-panel.png" "$shots-id.png" 98x22+102+144 4
  xdotool type --delay 50 "$1"
  xdotool key Return
  wait_picture "$shots-password.png" 10 "the caret in the password field" \
    region_changed "$shots-id.png" "$shots-password.png" 98x22+102+170 4
  xdotool type --delay 50 "$2"
  xdotool key Return
}
