#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build (warnings are
# errors), then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# under clang, with the fuzz targets. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRIPOLO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DSTRIPOLO_WERROR=ON -DSTRIPOLO_SANITIZE=ON -DSTRIPOLO_FUZZ=ON -DSTRIPOLO_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-san --output-on-failure -j "$jobs" -LE nosan
