#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts a program (the composer by default).
# While the composer is not built yet, it lists the programs that are.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=OFF
cmake --build build

program="${1:-songloom}"
[ $# -gt 0 ] && shift
if [ -x "build/bin/$program" ]; then
  exec "build/bin/$program" "$@"
fi
echo "build/bin holds:"
ls -1 build/bin
