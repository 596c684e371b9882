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

# start_server DIR ARGS... : starts the scripted server on a free port; sets SERVER_PID, PORT.
start_server() {
  local dir=$1
  shift
  "$VH_SERVER" --port 0 --record "$dir/received.txt" "$@" >"$dir/server.out" 2>"$dir/server.err" &
  SERVER_PID=$!
  local i
  for i in $(seq 1 100); do
    PORT=$(sed -n 's/^listening on \([0-9]*\).*/\1/p' "$dir/server.out" | head -n 1)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  echo "server did not report its port" >&2
  cat "$dir/server.err" >&2
  return 1
}

stop_server() { kill "${SERVER_PID:-}" 2>/dev/null || true; wait "${SERVER_PID:-}" 2>/dev/null || true; }

# wait_for_line FILE PATTERN SECONDS
wait_for_line() {
  local file=$1 pattern=$2 seconds=$3 i
  for i in $(seq 1 $((seconds * 20))); do
    grep -qE "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "timed out waiting for /$pattern/ in $file" >&2
  return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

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
  local number_file="$1/xvfb.display" n="" i
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >"$1/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 400); do
    n=$(tr -d '\n' <"$number_file" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb did not start"
  export DISPLAY=":$n"
  for i in $(seq 1 200); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "Xvfb did not answer"
}

# window_test NAME: sets dir to the test's folder, starts a private X server with the client's
# environment for a window, and stops the client ($client), the server and the X server on exit.
window_test() {
  dir=$(e2e_dir "$1")
  trap window_test_cleanup EXIT
  start_xvfb "$dir"
  export SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
  unset SDL_VIDEODRIVER
}
# Each process is waited for, so that a test run again at once (ctest re-runs a failed one)
# never meets the last run's client or X server still writing into its folder.
window_test_cleanup() {
  end_process "${client:-}"
  stop_server
  end_process "${XVFB_PID:-}"
}
# end_process PID: asks the process to end, gives it five seconds, then kills it.
end_process() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  local i
  for i in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# cell X Y: a map cell as two little-endian 16-bit values.
cell() { printf '%s%s' "$(hex_u16 "$1")" "$(hex_u16 "$2")"; }

# client_window: waits for the client's window; sets WID. The window is looked up by its
# caption, its class and the client's process, whichever answers first.
client_window() {
  local i
  WID=""
  for i in $(seq 1 1200); do
    WID=$({ xdotool search --onlyvisible --name 'Varnholt' ||
            xdotool search --onlyvisible --class 'varnholt' ||
            xdotool search --onlyvisible --pid "${client:-0}" || true; } 2>/dev/null | head -n 1)
    [ -n "$WID" ] && return 0
    sleep 0.05
  done
  fail "no client window"
}

# region_stat PNG GEOMETRY FX: e.g. region_stat shot.png 100x50+10+20 mean
region_stat() { convert "$1" -crop "$2" +repage -format "%[fx:$3]" info:; }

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
wait_for_count() {
  local file=$1 pattern=$2 n=$3 seconds=$4 i
  for i in $(seq 1 $((seconds * 20))); do
    [ "$(grep -cE "$pattern" "$file" 2>/dev/null || true)" -ge "$n" ] && return 0
    sleep 0.05
  done
  echo "timed out waiting for $n lines /$pattern/ in $file" >&2
  return 1
}

# The entry into the demo town most window tests start with (message 27): the player, id 77,
# at (33, 33) facing south with the composite body 11100000. Sets me, body and enter.
town_entry() {
  me=$(hex_u32 77)
  body="00010101000000000000000000"
  enter="1b00${me}00000000$(hex_u16 4)$(cell 33 33)${body}$(hex_zeros 9)00$(hex_word 'Town.map,Town')"
}

# play_script: starts the scripted server on $dir/script.txt and the client in a window on
# $dir/data, and returns once the client has answered the address question (254) and its window
# has the focus. Sets client, record and WID.
play_script() {
  start_server "$dir" --script "$dir/script.txt"
  "$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
  client=$!
  record="$dir/received.txt"
  wait_for_count "$record" '^254 ' 1 40
  client_window
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
  sleep 1
}
