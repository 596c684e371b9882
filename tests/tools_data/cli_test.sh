#!/bin/sh
# Runs varnholt-data as a user would: $1 the binary, $2 a scratch folder.
set -eu
tool=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"

printf 'Key\tName\tFrame\n1\tWalk\t4\n2\tHit\n' | "$tool" sdb-write "$dir/0.atd"
[ "$(wc -c < "$dir/0.atd")" -eq 765 ]
"$tool" info "$dir/0.atd" --json > "$dir/out.json"
grep -q '"fields": \["Key", "Name", "Frame"\]' "$dir/out.json"
grep -q '"key": "2", "line": "2,Hit", "values": \["2", "Hit", ""\]' "$dir/out.json"

# A wrong size is refused with the reader's text and status 1.
head -c 300 "$dir/0.atd" > "$dir/bad.sdb"
status=0
"$tool" info "$dir/bad.sdb" 2> "$dir/err.txt" || status=$?
[ "$status" -eq 1 ]
grep -q 'bad.sdb의 크기가 틀립니다.' "$dir/err.txt"

# A value with a comma cannot be written.
status=0
printf 'Key\tName\n1\ta,b\n' | "$tool" sdb-write "$dir/comma.sdb" 2> /dev/null || status=$?
[ "$status" -eq 1 ]

status=0
"$tool" 2> /dev/null || status=$?
[ "$status" -eq 2 ]

# A folder is reported with status 1, not an abort; a bad option is named, with status 2.
status=0
"$tool" info "$dir" 2> "$dir/err.txt" || status=$?
[ "$status" -eq 1 ]
grep -q 'is a folder' "$dir/err.txt"
status=0
"$tool" info --frob "$dir/0.atd" 2> "$dir/err.txt" || status=$?
[ "$status" -eq 2 ]
grep -q 'unknown option --frob' "$dir/err.txt"
"$tool" -V | grep -q '^varnholt-data '
echo ok
