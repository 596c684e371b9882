# The installed client on a read-only copy of the demo data set: a session that logs on,
# enters the town, has the libraries changed (53) and is closed by the server leaves every
# file and folder of the data set as it was. What the client keeps goes to the user's XDG
# folders. (As root the permissions would let a write through, so the folder is compared
# before and after as well.)
source "$(dirname "$0")/lib.sh"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
dir=$(e2e_dir read_only_data)
cp -r "$data" "$dir/data"
trap 'stop_server; chmod -R u+w "$dir/data"' EXIT
chmod -R a-w "$dir/data"
listing() { (cd "$dir/data" && find . -printf '%p %s %T@ %m\n' | sort); }
listing >"$dir/before.txt"

me=$(hex_u32 77)
enter="1b00${me}00000000$(hex_u16 4)$(cell 33 33)00010101000000000000000000$(hex_zeros 9)00$(hex_word 'Town.map,Town')"
cat >"$dir/script.txt" <<SCRIPT
expect 255
send 04
send $enter
send 35$(hex_word 'qdtil2.til,qdobj2.obj')
send fc
expect 254
wait 300
close
SCRIPT
start_server "$dir" --script "$dir/script.txt"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/share"
set +e
timeout 60 "$VH_CLIENT" --data "$dir/data" "127.0.0.1,$PORT" >"$dir/client.out" 2>"$dir/client.err"
status=$?
set -e
[ "$status" -eq 5 ] || { cat "$dir/client.err" >&2; fail "client exited with $status, not 5"; }
listing >"$dir/after.txt"
diff "$dir/before.txt" "$dir/after.txt" >&2 || fail "the data folder changed"
if grep -q 'cannot write' "$dir/client.err"; then
  cat "$dir/client.err" >&2
  fail "the client tried to write"
fi
grep -q '^StartURL=' "$dir/config/varnholt/URLini.ini" || fail "no URLini.ini in the user's folder"
echo ok
