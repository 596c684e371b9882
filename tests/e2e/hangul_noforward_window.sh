# Korean typing through ibus with its Hangul engine's event forwarding off (the engine answers
# the keys it does not use as not taken, after committing what came before them).
source "$(dirname "$0")/hangul_lib.sh"
hangul_input_method ibus-noforward hangul_noforward_window
ime_kind_name=ibus
korean_typing
echo ok
