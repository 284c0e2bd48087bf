#!/usr/bin/env bash
# Fails when a program or library in the programs' folder could read the test memory figure
# (SUITE_MEMORY): only test programs and test tools may hold a render to a smaller machine, so
# a figure left in a user's environment never changes what a program renders. Argument: the
# programs' folder.
set -euo pipefail
folder="$1"
found=0
for file in "$folder"/*; do
  [ -f "$file" ] && [ "$(head -c 4 "$file" | tr -d '\0')" = $'\x7fELF' ] || continue
  if grep -q --binary-files=text 'SUITE_MEMORY' "$file"; then
    echo "$(basename "$file") reads SUITE_MEMORY" >&2
    found=1
  fi
done
exit "$found"
