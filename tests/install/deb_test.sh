#!/bin/bash
# Builds the three Debian packages from a build tree with CPack, as `make deb` does, unpacks
# them into a staging root (dpkg -x: nothing is installed on this machine) and checks what a
# packager and an operator get: each package's files and dependencies, programs that answer
# --version, a server that starts from the packaged configuration on the packaged data set,
# a unit that systemd-analyze accepts and packages lintian finds no error in (both where
# installed). Exits 77 (skipped) without the Debian packaging tools.
# $1 the build folder, $2 a scratch folder.
set -euo pipefail
build=$1
work=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" > /dev/null || { echo "no $tool here: skipped"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || { echo "no version in CPackConfig.cmake" >&2; exit 1; }
arch=$(dpkg --print-architecture)
client=$work/out/varnholt_${version}_${arch}.deb
server=$work/out/varnholt-server_${version}_${arch}.deb
data=$work/out/varnholt-data_${version}_all.deb
for deb in "$client" "$server" "$data"; do
  [ -s "$deb" ] || { echo "not built: $deb" >&2; ls "$work/out" >&2; exit 1; }
done
fail() { echo "$*" >&2; exit 1; }

# Dependencies: the shared libraries each program links, found by dpkg-shlibdeps, and the
# server on the data set its configuration names.
depends() { dpkg-deb -f "$1" Depends; }
for lib in libc6 libstdc++6 libsqlite3-0 libsodium23; do
  grep -q "\b$lib\b" <<< "$(depends "$server")" || fail "varnholt-server does not depend on $lib"
done
grep -q "varnholt-data (= $version)" <<< "$(depends "$server")" ||
  fail "varnholt-server does not depend on varnholt-data (= $version)"
for lib in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libjpeg62-turbo libfreetype6 libfontconfig1; do
  grep -q "\b$lib\b" <<< "$(depends "$client")" || fail "varnholt does not depend on $lib"
done
[ -z "$(dpkg-deb -f "$data" Depends)" ] || fail "varnholt-data depends on something"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "varnholt-data is not Architecture: all"
[ "$(dpkg-deb --ctrl-tarfile "$server" | tar -xO ./conffiles)" = /etc/varnholt/server.conf ] ||
  fail "the server's configuration is not a conffile"

# Each package's files: what must be there, and nothing in two packages.
list() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort; }
list "$client" > "$work/client.files"
list "$server" > "$work/server.files"
list "$data" > "$work/data.files"
expect() {
  local files=$1
  shift
  for f in "$@"; do grep -qx "$f" "$files" || fail "$(basename "$files" .files) lacks $f"; done
}
expect "$work/client.files" usr/bin/varnholt usr/bin/varnholt-kit usr/bin/varnholt-data \
  usr/share/applications/org.varnholt.Varnholt.desktop \
  usr/share/metainfo/org.varnholt.Varnholt.metainfo.xml \
  usr/share/icons/hicolor/256x256/apps/org.varnholt.Varnholt.png \
  usr/share/man/man6/varnholt.6.gz usr/share/man/man6/varnholt-kit.6.gz \
  usr/share/man/man1/varnholt-data.1.gz \
  usr/share/doc/varnholt/copyright usr/share/doc/varnholt/changelog.gz
expect "$work/server.files" usr/bin/varnholt-server etc/varnholt/server.conf \
  usr/lib/systemd/system/varnholt-server.service usr/share/man/man6/varnholt-server.6.gz \
  usr/share/doc/varnholt-server/examples/server.conf \
  usr/share/doc/varnholt-server/copyright usr/share/doc/varnholt-server/changelog.gz
expect "$work/data.files" usr/share/varnholt/qdtil.til usr/share/varnholt/qdobj.obj \
  usr/share/varnholt/Han.Fnt usr/share/varnholt/Help.txt \
  usr/share/doc/varnholt-data/copyright usr/share/doc/varnholt-data/changelog.gz
grep -q '^usr/share/varnholt/map/' "$work/data.files" || fail "varnholt-data has no maps"
twice=$(sort "$work/client.files" "$work/server.files" "$work/data.files" | uniq -d)
[ -z "$twice" ] || fail "in two packages: $twice"
strays=$(grep -hv -e '^usr/bin/' -e '^usr/share/' -e '^usr/lib/systemd/system/' -e '^etc/varnholt/' \
  "$work/client.files" "$work/server.files" "$work/data.files" || true)
[ -z "$strays" ] || fail "outside the usual folders: $strays"

# Unpacked, the programs answer --version.
root=$work/root
mkdir -p "$root"
for deb in "$client" "$server" "$data"; do dpkg -x "$deb" "$root"; done
for program in varnholt varnholt-server varnholt-kit varnholt-data; do
  said=$("$root/usr/bin/$program" --version)
  [ "$said" = "$program $version" ] || fail "$program --version said: $said"
done

# The server starts from the packaged configuration on the packaged data set, with its
# database in the state folder the service manager would give it, for its owner only.
state=$work/state
mkdir -m 0700 "$state"
coproc SERVER { STATE_DIRECTORY=$state exec "$root/usr/bin/varnholt-server" \
  --config "$root/etc/varnholt/server.conf" --world "$root/usr/share/varnholt" --port 0 \
  2> "$work/server.log"; }
line=
read -r -t 20 line <&"${SERVER[0]}" || true
kill -TERM "$SERVER_PID" 2> /dev/null || true
wait "$SERVER_PID" || true
[[ "$line" == "listening on "* ]] || { cat "$work/server.log" >&2; fail "the packaged server said: $line"; }
[ "$(stat -c %a "$state/server.db")" = 600 ] || fail "the database is not for its owner only"

if command -v systemd-analyze > /dev/null; then
  # The unit as packaged, but naming the unpacked program (verify wants it to exist) and
  # with the packaged manual page findable for its Documentation= line.
  mkdir -p "$work/unit"
  sed "s|^ExecStart=/usr/bin/|ExecStart=$root/usr/bin/|" \
    "$root/usr/lib/systemd/system/varnholt-server.service" > "$work/unit/varnholt-server.service"
  MANPATH=$root/usr/share/man systemd-analyze verify "$work/unit/varnholt-server.service"
fi

if command -v lintian > /dev/null; then
  lintian --fail-on error "$client" "$server" "$data" > "$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian found errors"; }
  grep -v 'running with root privileges' "$work/lintian.log" || true
fi
echo ok
