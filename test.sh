#!/usr/bin/env bash
# Installs what is missing, builds every target with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# --fuzz: run the libFuzzer entries instead (clang; see scripts/fuzz.sh).
if [ "${1:-}" = "--fuzz" ]; then exec scripts/fuzz.sh; fi
scripts/install-packages.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON
cmake --build build-test
cd build-test
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)"
