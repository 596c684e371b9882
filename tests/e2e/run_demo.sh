# make demo's script: it refuses to run without a display, writes the data set again only when
# the kit is newer than it, starts the server on a free port and hands that port to the client.
# Stand-ins take the kit's and the client's places; the server is the real one.
source "$(dirname "$0")/lib.sh"
data=$(kit_data) || { echo "the demo data set is not built (varnholt-kit)"; exit 77; }
dir=$(e2e_dir run_demo)
script="$(dirname "$0")/../../scripts/run-demo"
build="$dir/build"
mkdir -p "$build/bin"
ln -s "$VH_SERVER" "$build/bin/varnholt-server"
cat > "$build/bin/varnholt-kit" <<KIT
#!/bin/bash
echo run >> "$dir/kit-runs"
cp -r "$data/." "\$1"
KIT
# The client: checks that a server listens on the port it was given, and records its arguments.
cat > "$build/bin/varnholt" <<'CLIENT'
#!/bin/bash
printf '%s\n' "$@" > "$(dirname "$0")/../client-args"
last=${!#}
port=${last##*,}
exec 3<> "/dev/tcp/127.0.0.1/$port" && echo reached >> "$(dirname "$0")/../client-args"
CLIENT
chmod +x "$build/bin/varnholt-kit" "$build/bin/varnholt"

set +e
DISPLAY= WAYLAND_DISPLAY= bash "$script" --check-display 2> "$dir/no-display.err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "no display gave status $status"
grep -q "no display found" "$dir/no-display.err" || fail "no reason given: $(cat "$dir/no-display.err")"

export DISPLAY=:0
run() { timeout 60 bash "$script" "$build" > "$dir/demo.out" 2> "$dir/demo.err" || fail "run-demo: $(cat "$dir/demo.err")"; }
run
[ "$(wc -l < "$dir/kit-runs")" -eq 1 ] || fail "the kit did not run once"
grep -qx -- "--data" "$build/client-args" || fail "no data folder: $(cat "$build/client-args")"
port=$(sed -n 's/^127\.0\.0\.1,\([0-9]*\)$/\1/p' "$build/client-args")
[ -n "$port" ] && [ "$port" -ne 2000 ] || fail "client was given: $(cat "$build/client-args")"
grep -qx reached "$build/client-args" || fail "no server on port $port"
grep -q "on port $port; log on as 'guest' with the password 'varnholt'" "$dir/demo.out" ||
  fail "the demo account is not named: $(cat "$dir/demo.out")"

run  # the data set is current: the kit does not run again
[ "$(wc -l < "$dir/kit-runs")" -eq 1 ] || fail "the kit ran for a current data set"
touch -d '+1 minute' "$build/bin/varnholt-kit"
run  # a newer kit writes the set again
[ "$(wc -l < "$dir/kit-runs")" -eq 2 ] || fail "a newer kit did not write the data set again"
echo ok
