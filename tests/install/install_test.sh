#!/bin/bash
# Installs the build into a staging root, as `make install DESTDIR=...` does, and checks what a
# packager gets: the four programs, the desktop entry, the metainfo, the icons and the manual
# pages, the server's systemd unit and configuration, the demo data set; every option of every
# program's --help named in its manual page.
# $1 the build folder, $2 a scratch folder.
set -euo pipefail
build=$1
stage=$2
rm -rf "$stage"
mkdir -p "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr > "$stage.log"

root="$stage/usr"
expected=(
  bin/varnholt bin/varnholt-server bin/varnholt-kit bin/varnholt-data
  share/applications/org.varnholt.Varnholt.desktop
  share/metainfo/org.varnholt.Varnholt.metainfo.xml
  share/man/man6/varnholt.6 share/man/man6/varnholt-server.6 share/man/man6/varnholt-kit.6
  share/man/man1/varnholt-data.1
  share/doc/varnholt/LICENSE
  lib/systemd/system/varnholt-server.service
  share/doc/varnholt-server/examples/server.conf
)
for size in 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/org.varnholt.Varnholt.png")
done
for file in "${expected[@]}"; do
  [ -s "$root/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
for program in varnholt varnholt-server varnholt-kit varnholt-data; do
  [ -x "$root/bin/$program" ] || { echo "not executable: $program" >&2; exit 1; }
done
# The demo data set the kit wrote at build time.
for file in qdtil.til qdobj.obj Han.Fnt Eng.Fnt Help.txt; do
  [ -s "$root/share/varnholt/$file" ] || { echo "not installed: share/varnholt/$file" >&2; exit 1; }
done
# Nothing of the build's own (tests, benchmarks, the icon tool) goes along.
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -v '^share/varnholt/' | sort |
  comm -13 <(printf '%s\n' "${expected[@]}" | sort) -)
[ -z "$extra" ] || { echo "installed beyond the list: $extra" >&2; exit 1; }

# The unit names the installed program and configuration; the configuration the installed
# data set. An install again keeps a configuration the operator changed.
unit=$root/lib/systemd/system/varnholt-server.service
grep -qx 'ExecStart=/usr/bin/varnholt-server --config /etc/varnholt/server.conf' "$unit" ||
  { echo "unit: $(grep ExecStart "$unit")" >&2; exit 1; }
config=$stage/etc/varnholt/server.conf
grep -qx 'world = /usr/share/varnholt' "$config" || { echo "configuration: no world line" >&2; exit 1; }
echo "port = 2345" >> "$config"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >> "$stage.log"
grep -qx 'port = 2345' "$config" || { echo "an install again overwrote the configuration" >&2; exit 1; }

# The icons are PNG pictures of their size.
for size in 48 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/org.varnholt.Varnholt.png"
  head -c 8 "$icon" | cmp -s - <(printf '\211PNG\r\n\032\n') || { echo "not a PNG: $icon" >&2; exit 1; }
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] || { echo "icon $size is $width x $height" >&2; exit 1; }
done

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/share/applications/org.varnholt.Varnholt.desktop"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/org.varnholt.Varnholt.metainfo.xml"
fi

# Every long option a program's --help names is in its manual page, and every program answers
# --version with the project's version.
page_of() {
  case $1 in
    varnholt-data) echo "$root/share/man/man1/$1.1" ;;
    *) echo "$root/share/man/man6/$1.6" ;;
  esac
}
for program in varnholt varnholt-server varnholt-kit varnholt-data; do
  page=$(page_of "$program")
  text=$(sed 's/\\-/-/g' "$page")
  for option in $("$build/bin/$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    grep -q -- "$option" <<< "$text" || { echo "$program: $option is not in $page" >&2; exit 1; }
  done
  version=$("$build/bin/$program" --version)
  [[ "$version" == "$program "[0-9]* ]] || { echo "$program --version said: $version" >&2; exit 1; }
done
echo ok
