# Korean typing through fcitx5 with its Hangul engine.
source "$(dirname "$0")/hangul_lib.sh"
hangul_input_method fcitx5 hangul_fcitx_window
ime_kind_name=fcitx5
korean_typing
echo ok
