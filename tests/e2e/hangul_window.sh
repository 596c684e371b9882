# Korean typing through ibus with its Hangul engine at its defaults (the engine hands the keys
# it does not use back to the client); then the daemon goes away and a plain chat line follows.
source "$(dirname "$0")/hangul_lib.sh"
hangul_input_method ibus hangul_window
ime_kind_name=ibus
korean_typing
lost_bus_typing
echo ok
