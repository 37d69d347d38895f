#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build (warnings are
# errors), then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# under clang, with the fuzz targets. Beside the sanitized build, in brand-new Debian 12
# roots (../shared/tools/fresh-root, as root): the run command, as a user with sudo, builds
# and starts the program; the package made by the packaging command installs with apt-get
# and starts from its desktop entry. Exits non-zero on any failure.
# STRIPOLO_JOBS=N limits builds and tests to N jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
# What the tests, lintian and the scripts write for a while goes under build/, removed at
# the end: the run leaves nothing in /tmp.
export TMPDIR=$PWD/build/tmp
mkdir -p "$TMPDIR"
trap 'rm -rf "$TMPDIR"' EXIT
scripts/deps.sh
jobs=${STRIPOLO_JOBS:-$(nproc)}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRIPOLO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The fresh roots, in the background while the sanitized build runs; their output goes to
# log files under build/fresh-root/, printed when a stage fails.
fresh=../shared/tools/fresh-root
logs=build/fresh-root
skip=""
if [ ! -f "$fresh" ]; then
  skip="$fresh is not there"
elif [ "$(id -u)" -ne 0 ]; then
  skip="making a root needs root, and this runs as $(id -un)"
elif [ "$PWD" = /src/project ] && [ ! -e /var/cache/fresh-root/bookworm-base.tar ]; then
  # fresh-root clones the project to /src/project in a root without the base system.
  skip="this runs inside a fresh root already"
fi
# stage <log> <command>...: runs the command into its log and notes how long it took.
stage() {
  local log=$1 t0=$SECONDS rc=0
  shift
  "$@" >"$log" 2>&1 || rc=$?
  echo $((SECONDS - t0)) >"$log.seconds"
  return $rc
}
stages=() pids=()
if [ -n "$skip" ]; then
  echo "SKIPPED: the fresh-root stages (run command, package install): $skip"
else
  rm -rf "$logs" && mkdir -p "$logs"
  rm -f build/stripolo_*.deb
  cpack --config build/CPackConfig.cmake >"$logs/cpack.log" 2>&1 ||
    { cat "$logs/cpack.log"; echo "FAILED: cpack --config build/CPackConfig.cmake"; exit 1; }
  deb=$(ls build/stripolo_*.deb)
  echo "Fresh roots: the run command and the package install, in the background (logs in $logs/)"
  stage "$logs/run.log" bash "$fresh" --user -- \
    env STRIPOLO_JOBS="$jobs" scripts/run.sh --check &
  stages+=("run command, as a user with sudo") pids+=($!)
  stage "$logs/package.log" bash "$fresh" --with "$deb" -- \
    bash scripts/package-check.sh "/src/with/$(basename "$deb")" &
  stages+=("package install from $(basename "$deb")") pids+=($!)
fi
logfiles=("$logs/run.log" "$logs/package.log")

status=0
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DSTRIPOLO_WERROR=ON -DSTRIPOLO_SANITIZE=ON -DSTRIPOLO_FUZZ=ON -DSTRIPOLO_BENCH=OFF >/dev/null &&
  cmake --build build-san -j "$jobs" &&
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-san --output-on-failure -j "$jobs" -LE nosan || status=1

for i in "${!pids[@]}"; do
  rc=0
  wait "${pids[$i]}" || rc=$?
  took=$(cat "${logfiles[$i]}.seconds" 2>/dev/null || echo 0)
  if [ $rc -eq 0 ]; then
    echo "Fresh root, ${stages[$i]}: passed ($((took / 60)) min $((took % 60)) s)"
    continue
  fi
  status=1
  cat "${logfiles[$i]}"
  if [ $rc -eq 3 ]; then
    echo "FAILED: fresh root, ${stages[$i]}: the root could not be made (is the package archive reachable?)"
  else
    echo "FAILED: fresh root, ${stages[$i]}: exit status $rc (log above: ${logfiles[$i]})"
  fi
done
exit $status
