#!/usr/bin/env bash
# Installs what building and running the program need and is missing, builds the program
# alone (no tests, no benchmarks) in build-run/, and starts it there, where the help file
# lies too. The test command builds in other folders: neither disturbs the other.
#   scripts/run.sh          build and start the program
#   scripts/run.sh --check  build, then start it offscreen and check that it keeps running
#                           (scripts/start-check.sh), for machines without a display
# STRIPOLO_JOBS=N limits the build to N jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --run-only
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DSTRIPOLO_BENCH=OFF >/dev/null
cmake --build build-run ${STRIPOLO_JOBS:+-j "$STRIPOLO_JOBS"}
if [ "${1:-}" = --check ]; then
  exec scripts/start-check.sh build-run/ui ./stripolo
fi
cd build-run/ui
exec ./stripolo
