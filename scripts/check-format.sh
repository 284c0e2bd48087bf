#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository is not laid out as .clang-format
# says. Run `clang-format -i <file>` to put it right.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- "*.cpp" "*.h" | xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run -Werror
