#!/bin/bash
# Writes the demonstration files and checks what insfiletool dump reads from each.
set -euo pipefail
tool=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

"$tool" demo "$folder" 2>/dev/null

expect() {
  local got
  got=$("$tool" dump "$@" 2>/dev/null | tr -d "\r")
  if [ "$got" != "$expected" ]; then
    printf 'dump %s\n--- expected\n%s\n--- got\n%s\n' "$*" "$expected" "$got"
    exit 1
  fi
}

expected='Instruments of the decoder'"'"'s tests
instrument 1 "graph": 1 sources, kinds 0, length 0.5 s
instrument 2 "graph-morph": 1 sources, kinds 0, length 0.5 s
instrument 3 "volpan": 1 sources, kinds 0, length 0.5 s
instrument 4 "two-sources": 2 sources, kinds 0, 0, length 0.75 s'
expect "$folder/demo.qvins"
expect "$folder/locked.qvins" --password Tansy4

expected='Instruments of the decoder'"'"'s tests
instrument 1 "all-inactive": 2 sources, kinds 0, 0, length 0 s
instrument 2 "kind-6": 1 sources, kinds 6, length 0.5 s'
expect "$folder/faulty.qvins"

expected='Instruments of the decoder'"'"'s tests
instrument 1 "graph": 0 sources, kinds , length 0 s'
got=$("$tool" dump "$folder/locked.qvins" --password Wrong 2>/dev/null | head -2)
[ "$got" = "$expected" ] || { printf 'wrong password gave\n%s\n' "$got"; exit 1; }

# Old music files of every version convert to instrument files of their two instruments.
for version in 0 1.1 1.2; do
  "$tool" old-demo --version "$version" "$folder/old.mus" 2>/dev/null
  "$tool" convert "$folder/old.mus" "$folder/old.qvins" 2>/dev/null
  if [ "$version" = 0 ]; then description=''; else description='Demo music
made by insfiletool'; fi
  expected="$description"'
instrument 1 "old 1": 2 sources, kinds 0, 1, length 0.5 s
instrument 2 "old 2": 1 sources, kinds 2, length 0.5 s'
  expect "$folder/old.qvins"
done
