# World objects in a real window under Xvfb, with the demo data set: another character that
# steps and turns (29, 31, 33), a monster (61) and an NPC (58) looping their animations, an
# item on the ground and a standing spell line (29), and a missile that flies and explodes
# (40). After each stage the server asks for the address (252 -> 254), which tells the script
# that the stage has been drawn; screenshots are compared region by region.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test world_window
link_data "$data" "$dir/data"

me=$(hex_u32 77)
body="00010101000000000000000000"    # composite body 11100000
other="00010202010000000000000000"   # composite body 12210000
visual=$(hex_zeros 9)
enter="1b00${me}00000000$(hex_u16 4)$(cell 33 33)${body}${visual}00$(hex_word 'Town.map,Town')"
# Another character, facing east, and a ground item (kind 2, image 1).
char="1d$(hex_u32 100)$(hex_u16 2)$(cell 37 32)${other}${visual}$(hex_word 'Rowan: a traveller')"
item="1d$(hex_u32 400)$(hex_u16 0)$(cell 41 35)02000000000000000001000000${visual}$(hex_word 'Potion')"
# A standing spell line of the fire pillar (e007), one cell to each side, running east.
line="1d$(hex_u32 500)$(hex_u16 2)$(cell 36 36)04000000000000000007000001${visual}$(hex_word '')"
# Looping creatures: animation 0 runs images 64.. (facing south) of their sprites.
table="$(printf '40%02x' 4)$(hex_zeros 18)"
monster="3d$(hex_u32 200)$(hex_u16 4)$(cell 28 36)0b000000000000000001000000$(hex_u16 120)${table}$(hex_word Slime)"
npc_table="$(printf '4b%02x' 2)$(hex_zeros 18)"
npc="3a$(hex_u32 300)$(hex_u16 4)$(cell 30 31)0a000000000000000001000000$(hex_u16 250)${npc_table}$(hex_word Villager)"
step="1f$(hex_u32 100)$(hex_u16 2)$(cell 37 32)"
turn="21$(hex_u32 100)$(hex_u16 4)"
# A missile from the player toward (40, 29): launch swirl e006, fire bolt e004, explosion e005.
missile="28${me}$(cell 40 29)00000604050000000000000000$(printf '%02x%02x%02x%02x' 0 6 5 10)"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send fc
wait 2500
send $char
send $item
send $line
send $monster
send $npc
send fc
wait 300
send fc
wait 3500
send $step
wait 1200
send $turn
send fc
wait 1500
send $missile
wait 200
send fc
wait 400
send fc
wait 400
send fc
wait 4000
send fc
wait 3000
SCRIPT
start_server "$dir" --script "$dir/script.txt"
"$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
client_window

# stage N: waits for the N-th stage to be drawn (its answer to the address question).
stage() { wait_for_count "$dir/received.txt" '^254 ' "$1" 40 || fail "stage $1 was not reached"; }
# changed A B GEOMETRY: how many pixels of the region differ between two shots.
changed() { pixels_changed "$dir/$1.png" "$dir/$2.png" "$3"; }
# around CX CY: a region around the cell (CX, CY) of the view, the player standing at (33, 33)
# in the middle of the view; figures reach up from their cell.
around() {
  local x=$((320 + 32 * ($1 - 33) - 40)) y=$((180 + 24 * ($2 - 33) - 110))
  [ $y -lt 0 ] && y=0
  echo "112x150+${x}+${y}"
}
# more A B GEOMETRY N: more than N pixels of the region differ between the shots A and B.
more() { [ "$(changed "$1" "$2" "$3")" -gt "$4" ]; }

stage 1
wait_picture "$dir/town.png" 20 "the grass of the town" \
  has_colour "$dir/town.png" 90x50+535+195 'g > r && g > b && g > 0.3' 0.9
stage 2
# Each of the new objects shows where it stands.
objects_shown() {
  more town world "$(around 37 32)" 200 && more town world "$(around 41 35)" 50 &&
    more town world "$(around 36 36)" 200 && more town world "$(around 28 36)" 200 &&
    more town world "$(around 30 31)" 200
}
wait_picture "$dir/world.png" 20 "the character, the item, the spell line, the monster and the NPC" \
  objects_shown
stage 3
snap "$dir/world_later.png"
# Looping: the monster and the spell line change from the first picture on without new messages.
wait_picture "$dir/loop_monster.png" 10 "the monster's loop" more world loop_monster "$(around 28 36)" 20
wait_picture "$dir/loop_line.png" 10 "the spell line's animation" more world loop_line "$(around 36 36)" 20
stage 4
wait_picture "$dir/stepped.png" 20 "the character's step" more world_later stepped "$(around 38 32)" 200
# The missile flies from the player toward the north-east: the way between changes while it
# flies, and the picture is back to the stepped one once it has exploded and gone.
path="280x170+300+40"
stage 5
wait_picture "$dir/flying.png" 10 "the missile in flight" more stepped flying "$path" 100
seen=$(changed stepped flying "$path")
stage 8
gone() { [ "$(changed stepped after "$path")" -lt "$seen" ]; }
wait_picture "$dir/after.png" 10 "the missile gone" gone
kill -0 "$client" || fail "client died"
echo ok
