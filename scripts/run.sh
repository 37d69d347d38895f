#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from the build folder,
# where the help file lies too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --run-only
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
cd build/ui
exec ./stripolo
