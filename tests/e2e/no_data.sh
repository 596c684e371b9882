# A data folder without any of the game's files: one box that names the folder and says how to
# get a data set, exit status 4, and nothing written into the folder. Also when the folder is
# not there at all, and when the current folder is taken for want of any other.
source "$(dirname "$0")/lib.sh"
dir=$(e2e_dir no_data)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARNHOLT_MESSAGE_LOG="$dir/messages.log"
mkdir -p "$dir/empty" "$dir/cwd"
echo "not a game file" >"$dir/empty/readme.txt"

run() {  # run FOLDER-SHOWN ARGS...: the client must end with status 4 and one box naming it
  local shown=$1
  shift
  rm -f "$VARNHOLT_MESSAGE_LOG"
  set +e
  (cd "$dir/cwd" && timeout 30 "$VH_CLIENT" "$@" "127.0.0.1,1" >"$dir/client.out" 2>"$dir/client.err")
  local status=$?
  set -e
  [ "$status" -eq 4 ] || fail "$*: status $status, not 4: $(cat "$dir/client.err")"
  [ "$(grep -c '^Varnholt: ' "$VARNHOLT_MESSAGE_LOG")" -eq 1 ] || fail "$*: not one box: $(cat "$VARNHOLT_MESSAGE_LOG")"
  grep -qF "not in \"$shown\"" "$VARNHOLT_MESSAGE_LOG" || fail "$*: folder not named: $(cat "$VARNHOLT_MESSAGE_LOG")"
  grep -q -- "--data DIR" "$VARNHOLT_MESSAGE_LOG" || fail "$*: no --data hint"
  grep -q "varnholt-kit" "$VARNHOLT_MESSAGE_LOG" || fail "$*: no kit hint"
  grep -q "make demo" "$VARNHOLT_MESSAGE_LOG" || fail "$*: no make demo hint"
}
run "$dir/empty" --data "$dir/empty"
run "$dir/missing" --data "$dir/missing"
run "." --verbose
grep -q "data folder: \. (from the current folder" "$dir/client.err" || fail "--verbose did not say which folder"
# Nothing was written into the folders looked at.
[ "$(ls "$dir/empty")" = "readme.txt" ] || fail "files written into the data folder: $(ls "$dir/empty")"
[ -z "$(ls "$dir/cwd")" ] || fail "files written into the current folder: $(ls "$dir/cwd")"
echo ok
