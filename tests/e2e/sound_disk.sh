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

# run_client NAME SCRIPT-LINES...: the client against a scripted server, its audio in NAME.raw.
# The server waits 2.5 s after its last message, long enough for a busy machine to mix and
# write the effect before the client ends.
run_client() {
  local name=$1
  shift
  printf '%s\n' "expect 255" "$@" "wait 2500" "close" >"$dir/$name.script"
  start_server "$dir" --script "$dir/$name.script"
  set +e
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/$name.raw" SDL_VIDEODRIVER=dummy \
    VARNHOLT_MESSAGE_LOG="$dir/messages.log" \
    timeout 60 "$VH_CLIENT" --data "$dir/data" "127.0.0.1,$PORT" >"$dir/$name.out" 2>"$dir/$name.err"
  local status=$?
  set -e
  stop_server
  # The script closes the connection: status 5.
  [ "$status" -eq 5 ] || { cat "$dir/$name.err" >&2; fail "$name: client exited with $status"; }
  [ -s "$dir/$name.raw" ] || { cat "$dir/$name.err" >&2; fail "$name: no audio written"; }
}
# loud_bytes FILE: how many bytes of the written audio are not zero.
loud_bytes() { tr -d '\000' <"$1" | wc -c; }

run_client effect "send 40$(hex_u16 1403)"
[ "$(loud_bytes "$dir/effect.raw")" -gt 1000 ] || fail "effect 1403 was not heard"

run_client silent "send 38$(hex_zeros 5)$(hex_u16 1)" "send 40$(hex_u16 999)"
[ "$(loud_bytes "$dir/silent.raw")" -eq 0 ] || fail "sound without an effect or music switched on"
grep -q 'no sound output' "$dir/effect.err" "$dir/silent.err" && fail "the disk output did not open"
echo ok
