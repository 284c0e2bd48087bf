#!/usr/bin/env bash
# Fails when a program without windows would load Qt: neither it nor any library it loads at
# start may need a Qt library. Arguments: the programs' folder, then the programs.
set -euo pipefail
folder="$1"
shift
failed=0
for program in "$@"; do
  if [ ! -x "$folder/$program" ]; then
    echo "$program: not built in $folder" >&2
    failed=1
  elif qt=$(ldd "$folder/$program" | grep -o 'libQt[^ ]*' | sort -u | tr '\n' ' ') && [ -n "$qt" ]; then
    echo "$program loads Qt: $qt" >&2
    failed=1
  fi
done
exit "$failed"
