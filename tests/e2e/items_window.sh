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
snap "$dir/before.png"

# Bag slot i lies at 500 + 13 + 30 (i mod 4), 27 + 32 (i div 4), 24 x 24.
slot_x() { echo $((500 + 13 + 30 * ($1 % 4) + 12)); }
slot_y() { echo $((27 + 32 * ($1 / 4) + 12)); }
slot_region() { echo "20x20+$((500 + 15 + 30 * ($1 % 4)))+$((29 + 32 * ($1 / 4)))"; }
red='r > 0.6 && g < 0.3 && b < 0.3'
xdotool key i
wait_picture "$dir/inventory.png" 10 "the red potion in bag slot 2" \
  has_colour "$dir/inventory.png" "$(slot_region 2)" "$red" 0.1
has_colour "$dir/inventory.png" "$(slot_region 5)" 'b > 0.6 && r < 0.4' 0.1 ||
  fail "bag slot 5 shows no blue potion"
region_holds "$dir/inventory.png" "$(slot_region 3)" 'maxima < 0.05' || fail "the empty slot 3 is not black"
# The panel's own picture: the view no longer shows through below the bag.
region_changed "$dir/before.png" "$dir/inventory.png" 120x120+510+225 7000 5% ||
  fail "the inventory did not show below the bag"

# The bag menu on slot 2, a light box by the pointer: "Drop" is its second entry.
menu_area=60x110+570+45
light='r > 0.6 && g > 0.6 && b > 0.6'
xdotool mousemove --window "$WID" "$(slot_x 2)" "$(slot_y 2)"
xdotool click 3
wait_picture "$dir/menu.png" 10 "the bag menu" has_colour "$dir/menu.png" $menu_area "$light" 0.6
xdotool key Down Down Return
wait_for_line "$record" '^32 200200' 20 || fail "Drop did not send 32 with slot 2"

# Shift+drag from slot 2 to slot 7, once the menu has gone.
wait_picture "$dir/no_menu.png" 10 "the bag menu closed" \
  has_colour "$dir/no_menu.png" $menu_area "$light" 0 0.3
xdotool mousemove --window "$WID" "$(slot_x 2)" "$(slot_y 2)"
xdotool keydown shift
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$WID" $(($(slot_x 2) + step * 10)) $(($(slot_y 2) + step * 5))
done
xdotool mousemove --window "$WID" "$(slot_x 7)" "$(slot_y 7)"
xdotool mouseup 1
xdotool keyup shift
wait_for_line "$record" '^37 2502000700' 20 || fail "the drag did not send 37 from 2 to 7"

# The spell book: M shows it (over the inventory, which it hides), a click selects slot 0; M
# hides it again, which uncovers the grass at the lower left of the view.
icon=40x40+160+26
grass=60x40+150+290
green='g > r && g > b && g > 0.3'
xdotool key m
wait_picture "$dir/spells.png" 10 "the spell in slot 0" \
  has_colour "$dir/spells.png" $icon 'g > 0.3 && g > 1.5 * r && g > 1.5 * b' 0.2
has_colour "$dir/spells.png" $grass "$green" 0 0.01 || fail "the spell book does not cover the view"
xdotool mousemove --window "$WID" 180 46 click 1
xdotool key m
wait_picture "$dir/book_closed.png" 10 "the view after the spell book closed" \
  has_colour "$dir/book_closed.png" $grass "$green" 0.9
xdotool mousemove --window "$WID" 320 150
xdotool click 3
wait_for_line "$record" '^25 190000' 20 || fail "the cast did not send 25 with spell slot 0"

xdotool key alt+x
wait_gone "$client" "the client to close on Alt+X" 10 || fail "the client did not close on Alt+X"
echo "items window: pictures, menu, drag and cast as expected"
