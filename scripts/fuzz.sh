#!/usr/bin/env bash
# Builds every libFuzzer entry with clang and runs each in turn for a while over a copy of its
# corpus (tests/fixtures/fuzz/<entry>/). FUZZ_SECONDS sets the time per entry (default 60). A
# single allocation above FUZZ_MALLOC_LIMIT_MB (default 2048) is a failure: damaged input must
# not make a reader allot more than the input justifies; so is one input that takes longer than
# FUZZ_INPUT_SECONDS (default 20): a reader's loops are bounded by what the file holds. Every
# entry runs even when an earlier one found something; the run then fails, and each finding's
# input is left as <build>/fuzz/<entry>-crash-..., -oom-... or -timeout-...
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
# The song file entry starts from the sample song too, besides its small files.
cmake --build "$build" --target sample_song

failed=()
for target in "${targets[@]}"; do
  entry="${target%_fuzzer}"
  corpus="$build/corpus/$entry"
  mkdir -p "$corpus"
  cp -n tests/fixtures/fuzz/"$entry"/* "$corpus"/ 2>/dev/null || true
  if [ "$entry" = song_file ]; then cp -n "$build"/bin/Samples/*.QvCmp "$corpus"/ || true; fi
  echo "== $entry"
  "$build/fuzz/$target" -max_total_time="${FUZZ_SECONDS:-60}" -rss_limit_mb=4096 \
    -malloc_limit_mb="${FUZZ_MALLOC_LIMIT_MB:-2048}" -timeout="${FUZZ_INPUT_SECONDS:-20}" \
    -artifact_prefix="$build/fuzz/$entry-" "$corpus" || failed+=("$entry")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz entries that found something: ${failed[*]}" >&2
  exit 1
fi
echo "every fuzz entry ran clean"
