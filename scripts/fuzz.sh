#!/usr/bin/env bash
# Builds every libFuzzer entry with clang and runs each for a while over a copy of its corpus
# (tests/fixtures/fuzz/<entry>/). FUZZ_SECONDS sets the time per entry (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh

need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q "install ok installed" ||
  need+=(libclang-rt-dev)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_FUZZ=ON -DSUITE_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\([a-z0-9_]*_fuzzer\):.*/\1/p')
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz entries" >&2; exit 1; }
cmake --build "$build" --target "${targets[@]}"

for target in "${targets[@]}"; do
  entry="${target%_fuzzer}"
  corpus="$build/corpus/$entry"
  mkdir -p "$corpus"
  cp -n tests/fixtures/fuzz/"$entry"/* "$corpus"/ 2>/dev/null || true
  echo "== $entry"
  "$build/fuzz/$target" -max_total_time="${FUZZ_SECONDS:-60}" -rss_limit_mb=4096 \
    -artifact_prefix="$build/fuzz/$entry-" "$corpus"
done
