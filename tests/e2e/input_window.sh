# The player's keys and mouse in a real window under Xvfb, with the demo data set. The player
# enters the town at (33, 33) facing south, an item lies at (34, 31) and a monster stands at
# (35, 32). xdotool then presses Left twice (turn, then a step west), clicks two cells north
# (a walk), clicks on the item (a walk, then the pick-up), Shift+clicks on the monster next to
# the player (a strike) and presses Alt+X (the farewell). The server's record must show the
# messages in this order; the view, which scrolls with the own character, must show the ground
# moved by the cells the character walked. Every stage waits on the record with a deadline.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test input_window
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
link_data "$data" "$dir/data"

me=$(hex_u32 77)
body="00010101000000000000000000" # composite body 11100000
visual=$(hex_zeros 9)
enter="1b00${me}00000000$(hex_u16 4)$(cell 33 33)${body}${visual}00$(hex_word 'Town.map,Town')"
item="1d$(hex_u32 400)$(hex_u16 0)$(cell 34 31)02000000000000000001000000${visual}$(hex_word 'Potion')"
table="$(printf '40%02x' 4)$(hex_zeros 18)"
monster="3d$(hex_u32 200)$(hex_u16 4)$(cell 35 32)0b000000000000000001000000$(hex_u16 120)${table}$(hex_word Slime)"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send $item
send $monster
send fc
expect 1 110000
SCRIPT
start_server "$dir" --script "$dir/script.txt"
# The client leaves by itself at the end: a leak report gives exit code 23, checked below.
LSAN_OPTIONS="$LSAN_OPTIONS:exitcode=23" \
  "$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
client_window
record="$dir/received.txt"

# The messages of the player's input so far, cut to their lengths, one a line.
inputs() {
  awk '$1 == 1 || $1 == 20 || $1 == 21 || $1 == 23 || $1 == 31 {
         print substr($2, 1, $1 == 21 ? 14 : 6) }' "$record"
}
# until_inputs N WHAT: waits until N input messages are recorded.
until_inputs() {
  wait_for 30 "$2" has_inputs "$1" || fail "no $2; recorded: $(inputs | tr '\n' ' ')"
  note_game_key
}
has_inputs() { [ "$(inputs | wc -l)" -ge "$1" ]; }
# The own character's walk and turn play for a moment after they are sent; the view follows.
# The character stands in the middle of the view, so once it stands on (PX, PY) the ground of
# the picture taken at (33, 33) shows shifted by the cells between: compared away from the
# figures and the view's edges.
ground_at() {
  snap "$dir/now.png" || return 1
  convert "$dir/now.png" -crop 200x90+400+255 +repage "$dir/now_ground.png"
  convert "$dir/before.png" -crop "200x90+$((400 + 32 * (PX - 33)))+$((255 + 24 * (PY - 33)))" +repage \
    "$dir/expected_ground.png"
  [ "$(pixels_changed "$dir/now_ground.png" "$dir/expected_ground.png" 200x90+0+0 2%)" -lt 900 ]
}
settle() { wait_for 20 "the view to show the character on ($PX, $PY)" ground_at || fail "the view did not follow to ($PX, $PY)"; }
# click CX CY [SHIFT]: a left click on the cell (CX, CY) while the player stands at (PX, PY).
click() {
  local x=$((320 + 32 * ($1 - PX))) y=$((204 + 24 * ($2 - PY)))
  xdotool mousemove --window "$WID" "$x" "$y"
  if [ -n "${3:-}" ]; then
    xdotool keydown shift click 1 keyup shift
  else
    xdotool click 1
  fi
}

wait_for_count "$record" '^254 ' 1 40
# The window the client shows once it runs (a window found while it started may be gone).
client_window
focus_window
# Park the pointer over the attributes panel, away from the view.
xdotool mousemove --window "$WID" 60 200
wait_still "$dir/before.png" 464x340+160+10 20

PX=33 PY=33
xdotool key Left
until_inputs 1 "the turn"
past_game_key_gate
xdotool key Left
until_inputs 2 "the step west"
PX=32
settle
click 32 31
until_inputs 5 "the walk north"
PY=31
settle
click 34 31
until_inputs 9 "the walk to the item and the pick-up"
PX=34
settle
past_game_key_gate
click 35 32 shift
until_inputs 11 "the strike"
xdotool mousemove --window "$WID" 60 200
settle
snap "$dir/after.png"
kill -0 "$client" || fail "client died"

past_game_key_gate
xdotool key alt+x
until_inputs 12 "the farewell"
wait_gone "$client" "the client to close on Alt+X" 10 || fail "the client did not close on Alt+X"
status=0
wait "$client" || status=$?
# Libraries that the real window loads and unloads again leave a few blocks behind whose
# stacks cannot be resolved any more at exit; a leak of the client's own code names its frames.
sources="$(cd "$(dirname "$0")/../.." && pwd)/src/"
if [ "$status" -eq 23 ] && ! grep -q -e ' in vh::' -e "$sources" "$dir/client.err"; then status=0; fi
[ "$status" -eq 0 ] || { cat "$dir/client.err" >&2; fail "client exited with $status"; }

turn() { printf '14%s' "$(hex_u16 "$1")"; }
step() { printf '15%s%s' "$(hex_u16 "$1")" "$(cell "$2" "$3")"; }
expected="$(turn 6) $(step 6 33 33) $(turn 0) $(step 0 32 33) $(step 0 32 32) $(turn 2)
$(step 2 32 31) $(step 2 33 31) 1f0000 $(turn 3) 170300 010000"
got=$(inputs | tr '\n' ' ')
[ "$got" = "$(echo $expected) " ] || fail "sent: $got
expected: $(echo $expected)"

# The character stands in the middle of the view: having walked one cell east and two north,
# the ground shows one cell (32 pixels) further left and two cells (48 pixels) lower than
# before. Compared away from the figures and the view's edges.
region() { convert "$dir/$1.png" -crop "$2" +repage "$dir/$3.png"; }
differ() { local n; n=$(compare -metric AE -fuzz 2% "$dir/$1.png" "$dir/$2.png" null: 2>&1 || true); echo "${n%% *}"; }
region after 200x90+400+255 after_ground
region before 200x90+432+207 before_moved
region before 200x90+400+255 before_same
moved=$(differ after_ground before_moved)
same=$(differ after_ground before_same)
echo "ground: $moved pixels differ from the moved picture, $same from the unmoved one"
[ "$moved" -lt 900 ] || fail "the ground did not move with the character ($moved pixels differ)"
[ "$same" -gt $((moved + 2000)) ] || fail "the view did not scroll ($same vs $moved pixels)"
# The figure in the middle of the view stands on the new cell: there the picture taken before
# the walk showed the item's cell without anybody on it.
region after 28x56+306+150 after_figure
region before 28x56+338+102 before_cell
figure=$(differ after_figure before_cell)
echo "figure: $figure pixels differ"
[ "$figure" -gt 300 ] || fail "no character on its new cell ($figure pixels differ)"
echo ok
