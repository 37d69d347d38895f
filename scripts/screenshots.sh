#!/usr/bin/env bash
# Remakes the README's screenshots from the real windows in a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target stripolo
mkdir -p docs
tests/e2e/e2e.sh build/ui/stripolo docs
rm -f docs/componente-inizio.png
