# The composed game view in a real window under Xvfb, with the demo data set: the server
# accepts the log-on and puts the player into the town (27); the ground and the frame
# decorations show; darkness (57, then 67) darkens it step by step; the picture menu (62)
# and a scroll page (54) appear over it. After each stage the server asks for the address
# (252 -> 254 answer), which tells the script that the stage has been drawn.
source "$(dirname "$0")/lib.sh"
command -v xdotool >/dev/null || fail "xdotool missing"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
window_test scene_window
link_data "$data" "$dir/data"

id=$(hex_u32 77)
at="$(hex_u16 33)$(hex_u16 33)"
# Own character: a composite body of parts 1,1,1 (sprite\11100000.atz), facing south.
look="00010101000000000000000000"
enter="1b00${id}00000000$(hex_u16 4)${at}${look}$(hex_zeros 9)00$(hex_word 'Town.map,Town')"
place="1c${id}$(hex_u16 4)${at}"
icons="$(hex_u16 0)$(hex_u16 1)$(hex_u16 2)$(hex_u16 3)$(hex_zeros 24)"
title="$(hex_text Shop)$(hex_zeros 28)"
menu="3e$(hex_u32 7)04ff7fe003$(hex_u16 60000)${icons}${title}$(hex_word 'one,two,three')"
scroll="36$(hex_word Scroll1.txt)"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send fc
wait 2500
send 39$(hex_u16 5)
send $place
send fc
wait 2500
send 43$(printf '%02x' 10)00
send $place
send fc
wait 2500
send $menu
send fc
wait 2500
send $scroll
send fc
wait 4000
SCRIPT
start_server "$dir" --script "$dir/script.txt"
"$VH_CLIENT" --window --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err" &
client=$!
client_window

# shot N NAME: waits for the N-th stage to be drawn, then takes the window's picture.
shot() {
  wait_for_count "$dir/received.txt" '^254 ' "$1" 30
  sleep 0.4
  import -window "$WID" "$dir/$2.png"
}
view=464x340+160+10  # the game view right of the attributes panel
mean_of() { region_stat "$dir/$1.png" "${2:-$view}" mean; }
less() { awk "BEGIN { exit !($1 < $2) }"; }

shot 1 town
town=$(mean_of town)
less 0.05 "$town" || fail "no ground in the town (mean $town)"
# The frame decorations: the view's edges are drawn over the ground.
edge=$(region_stat "$dir/town.png" 8x300+632+30 mean)
[ "$edge" != "$(region_stat "$dir/town.png" 8x300+600+30 mean)" ] || fail "no decorations"

shot 2 dusk
dusk=$(mean_of dusk)
less "$dusk" "$(awk "BEGIN { print $town * 0.9 }")" || fail "57 did not darken ($town -> $dusk)"
shot 3 night
night=$(mean_of night)
less "$night" "$dusk" || fail "67 did not darken further ($dusk -> $night)"

shot 4 menu
menu_area=200x250+150+25
convert "$dir/night.png" -crop $menu_area +repage "$dir/night_menu_area.png"
convert "$dir/menu.png" -crop $menu_area +repage "$dir/menu_area.png"
changed=$(compare -metric AE "$dir/night_menu_area.png" "$dir/menu_area.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 2000 ] || fail "no menu ($changed pixels changed)"

shot 5 scroll
changed=$(compare -metric AE "$dir/menu.png" "$dir/scroll.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 2000 ] || fail "no scroll page ($changed pixels changed)"
kill -0 "$client" || fail "client died"
echo ok
