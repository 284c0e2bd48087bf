#!/usr/bin/env bash
# Installs what is missing, builds every target with the sanitizers and runs every test. The
# tests set their own environment (offscreen windows, sound into nothing, a folder of their own
# for each test): a bare `ctest` in build-test runs them the same way.
set -euo pipefail
cd "$(dirname "$0")"
# --fuzz: run the libFuzzer entries instead (clang; see scripts/fuzz.sh).
if [ "${1:-}" = "--fuzz" ]; then exec scripts/fuzz.sh; fi
scripts/install-packages.sh
# Each library and test program compiled sixteen files to a unit: the headers they share are
# read and their templates made once per unit instead of once per file.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
cmake --build build-test
cd build-test
ctest --output-on-failure -j"$(nproc)"
