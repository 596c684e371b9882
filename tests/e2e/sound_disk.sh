# The client's sound output written to a file by SDL's disk audio driver: after the server
# plays a built-in effect (message 64, number 1403) the written audio is not silent; with music
# loaded while the music is off (56) and an effect number that names nothing (64, 999) it stays
# silent. Without a sound device the driver still runs the mixer, so this needs no sound card.
source "$(dirname "$0")/lib.sh"
dir=$(e2e_dir sound_disk)
mkdir -p "$dir/data/wav"
minimal_data "$dir/data"

# wav/1.wav: one second of a 100 Hz square wave, 8000 Hz mono 16-bit.
{
  printf 'RIFF\xa4\x3e\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00'
  printf '\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x80\x3e\x00\x00'
  high=$(printf '\x00\x40%.0s' $(seq 1 40))
  low=$(printf '\x00\xc0%.0s' $(seq 1 40))
  for _ in $(seq 1 100); do printf '%s%s' "$high" "$low"; done
} >"$dir/data/wav/1.wav"

# run_client NAME UNTIL SCRIPT-LINES...: the client against a scripted server in the folder
# NAME, its audio in NAME/audio.raw. Once the client has answered the address question that
# follows the script's lines (it has taken them all), the test waits until the command UNTIL
# holds for the audio written, and then the server goes, which closes the connection.
run_client() {
  local name=$1 until=$2
  shift 2
  mkdir -p "$dir/$name"
  printf '%s\n' "expect 255" "$@" "send fc" "expect 254 30000" "wait 60000" >"$dir/$name/script"
  start_server "$dir/$name" --script "$dir/$name/script"
  audio="$dir/$name/audio.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" SDL_VIDEODRIVER=dummy \
    VARNHOLT_MESSAGE_LOG="$dir/messages.log" \
    "$VH_CLIENT" --data "$dir/data" "127.0.0.1,$PORT" >"$dir/$name/client.out" 2>"$dir/$name/client.err" &
  local client=$!
  wait_for_line "$dir/$name/received.txt" '^254 ' 30 || fail "$name: the client did not take the messages"
  answered_at=$(audio_bytes)
  wait_for 30 "$name: $until" "$until" || { cat "$dir/$name/client.err" >&2; fail "$name: $until"; }
  stop_server
  # The connection closed by the server: status 5.
  wait_gone "$client" "$name: the client to end" 30 || fail "$name: the client did not end"
  local status=0
  wait "$client" || status=$?
  [ "$status" -eq 5 ] || { cat "$dir/$name/client.err" >&2; fail "$name: client exited with $status"; }
  [ -s "$audio" ] || { cat "$dir/$name/client.err" >&2; fail "$name: no audio written"; }
}
audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# loud_bytes FILE: how many bytes of the written audio are not zero.
loud_bytes() { tr -d '\000' <"$1" | wc -c; }
# The effect is heard: more than a few samples of the audio are not silent.
heard() { [ "$(loud_bytes "$audio")" -gt 1000 ]; }
# A second of output (44100 frames of two 16-bit channels) mixed after the messages were taken.
second_mixed() { [ "$(audio_bytes)" -ge $((answered_at + 44100 * 4)) ]; }

run_client effect heard "send 40$(hex_u16 1403)"

run_client silent second_mixed "send 38$(hex_zeros 5)$(hex_u16 1)" "send 40$(hex_u16 999)"
[ "$(loud_bytes "$audio")" -eq 0 ] || fail "sound without an effect or music switched on"
grep -q 'no sound output' "$dir/effect/client.err" "$dir/silent/client.err" && fail "the disk output did not open"
echo ok
