# The inventory and the spell book in a real window under Xvfb, with the demo data set and its
# panel pictures. After the log-on the server fills bag slots 2 and 5 and spell slot 0. The key
# I shows the inventory with the two item pictures; a right-click on slot 2 opens its menu,
# whose "Drop" (Down, Down, Enter) sends 32 with slot 2; a drag from slot 2 to slot 7 with
# Shift held sends 37; the key M shows the spell book, a click on slot 0 selects it, M hides
# the book again and a right-click on the game view casts the spell (target kind 4: 25 with
# slot 0). Every stage waits on the server's record with a deadline.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test items_window
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
link_data "$data" "$dir/data"

town_entry
bag() { printf '17%02x%s%02x%s' "$1" "$(hex_u16 "$2")" "$3" "$(hex_word "$4")"; }
spell="1900040103000000$(hex_word 'Heal,mends wounds')"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send $(bag 2 1 2 'LIFE DRUG,a red potion')
send $(bag 5 2 2 'MAGIC DRUG,a blue potion')
send $spell
send fc
expect 1 110000
SCRIPT
play_script
xdotool mousemove --window "$WID" 300 200
import -window "$WID" "$dir/before.png"

# Bag slot i lies at 500 + 13 + 30 (i mod 4), 27 + 32 (i div 4), 24 x 24.
slot_x() { echo $((500 + 13 + 30 * ($1 % 4) + 12)); }
slot_y() { echo $((27 + 32 * ($1 / 4) + 12)); }
slot_region() { echo "20x20+$((500 + 15 + 30 * ($1 % 4)))+$((29 + 32 * ($1 / 4)))"; }
xdotool key i
sleep 1
import -window "$WID" "$dir/inventory.png"
for s in 2 5; do
  filled=$(region_stat "$dir/inventory.png" "$(slot_region $s)" 'standard_deviation')
  awk -v f="$filled" 'BEGIN { exit !(f > 0.05) }' || fail "bag slot $s shows no picture ($filled)"
done
empty=$(region_stat "$dir/inventory.png" "$(slot_region 3)" 'mean')
awk -v e="$empty" 'BEGIN { exit !(e < 0.05) }' || fail "the empty slot 3 is not black ($empty)"
# The panel's own picture: the view no longer shows through below the bag.
convert "$dir/before.png" -crop 120x120+510+225 +repage "$dir/view_below.png"
convert "$dir/inventory.png" -crop 120x120+510+225 +repage "$dir/panel_below.png"
changed=$(compare -metric AE -fuzz 5% "$dir/view_below.png" "$dir/panel_below.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 7000 ] || fail "the inventory did not show (${changed%% *} pixels changed)"

# The bag menu on slot 2: "Drop" is its second entry.
xdotool mousemove --window "$WID" "$(slot_x 2)" "$(slot_y 2)"
sleep 0.3
xdotool click 3
sleep 0.5
import -window "$WID" "$dir/menu.png"
xdotool key Down Down Return
wait_for_line "$record" '^32 200200' 20 || fail "Drop did not send 32 with slot 2"

# Shift+drag from slot 2 to slot 7.
xdotool mousemove --window "$WID" "$(slot_x 2)" "$(slot_y 2)"
sleep 0.2
xdotool keydown shift
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$WID" $(($(slot_x 2) + step * 10)) $(($(slot_y 2) + step * 5))
  sleep 0.05
done
xdotool mousemove --window "$WID" "$(slot_x 7)" "$(slot_y 7)"
sleep 0.2
xdotool mouseup 1
sleep 0.2
xdotool keyup shift
wait_for_line "$record" '^37 2502000700' 20 || fail "the drag did not send 37 from 2 to 7"

# The spell book: M shows it (over the inventory, which it hides), a click selects slot 0.
xdotool key m
sleep 1
import -window "$WID" "$dir/spells.png"
icon=$(region_stat "$dir/spells.png" 40x40+160+26 'standard_deviation')
awk -v f="$icon" 'BEGIN { exit !(f > 0.05) }' || fail "spell slot 0 shows no picture ($icon)"
xdotool mousemove --window "$WID" 180 46 click 1
sleep 0.3
xdotool key m
sleep 0.5
xdotool mousemove --window "$WID" 320 150
sleep 0.2
xdotool click 3
wait_for_line "$record" '^25 190000' 20 || fail "the cast did not send 25 with spell slot 0"

xdotool key alt+x
for i in $(seq 1 200); do kill -0 "$client" 2>/dev/null || break; sleep 0.05; done
kill -0 "$client" 2>/dev/null && fail "the client did not close on Alt+X"
echo "items window: pictures, menu, drag and cast as expected"
