#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build (warnings are
# errors), then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# under clang, with the fuzz targets. Beside the sanitized build, in brand-new Debian 12 and
# Debian 13 roots (../shared/tools/fresh-root, as root): the run command, as a user with
# sudo, builds and starts the program; the package, made by the packaging command in a
# fresh root of each release, installs with apt-get on a bare root of the same release and
# starts from its desktop entry. Exits non-zero on any failure.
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

# The fresh roots, in the background while the sanitized build runs, for Debian 12 and 13
# alike; their output goes to log files under build/fresh-root/, printed when a stage fails.
fresh=../shared/tools/fresh-root
logs=build/fresh-root
skip=""
if [ -n "${FRESH_ROOT:-}" ]; then
  # fresh-root says so in the environment of what it runs.
  skip="this runs inside a fresh root already"
elif [ ! -x "$fresh" ]; then
  skip="$fresh is not there, or cannot be run"
elif [ "$(id -u)" -ne 0 ]; then
  skip="making a root needs root, and this runs as $(id -un)"
fi
# stage <log> <command>...: runs the command into its log and notes how long it took.
stage() {
  local log=$1 t0=$SECONDS rc=0
  shift
  "$@" >"$log" 2>&1 || rc=$?
  echo $((SECONDS - t0)) >"$log.seconds"
  return $rc
}
# package <release> <folder>: makes the package with the packaging command in a fresh root
# of that release (so with its compiler, libraries and names), keeps it in the folder, and
# installs it on another, bare root of the same release (scripts/package-check.sh).
# shellcheck disable=SC2317 # run through stage
package() {
  local suite=$1 out=$2 root rc=0 debs
  root=$(mktemp -d "${TMPDIR:-/tmp}/stripolo-package.XXXXXX")
  echo "== the package, made in a fresh root"
  # shellcheck disable=SC2016 # the command line is expanded inside the root
  "$fresh" --suite "$suite" --keep "$root" -- env STRIPOLO_JOBS="$jobs" bash -c \
    'scripts/deps.sh --package &&
     cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
       -DSTRIPOLO_BENCH=OFF >/dev/null &&
     cmake --build build-package -j "$STRIPOLO_JOBS" >/dev/null &&
     cpack --config build-package/CPackConfig.cmake' || rc=$?
  mkdir -p "$out"
  # The kept root holds the clone the command ran in at /src/project.
  [ "$rc" -ne 0 ] || cp "$root"/src/project/build-package/stripolo_*.deb "$out/" || rc=1
  rm -rf --one-file-system "$root"
  [ "$rc" -eq 0 ] || return "$rc"
  debs=("$out"/stripolo_*.deb)
  echo "== $(basename "${debs[0]}") installed on a bare root"
  "$fresh" --suite "$suite" --with "${debs[0]}" -- \
    bash scripts/package-check.sh "/src/with/$(basename "${debs[0]}")"
}
stages=() pids=() logfiles=()
if [ -n "$skip" ]; then
  echo "SKIPPED: the fresh-root stages (run command, package install): $skip"
else
  rm -rf "$logs" && mkdir -p "$logs"
  echo "Fresh roots of Debian 12 and 13: the run command and the package, in the background" \
    "(logs in $logs/)"
  for suite in bookworm trixie; do
    case $suite in bookworm) name="Debian 12" ;; trixie) name="Debian 13" ;; esac
    stage "$logs/$suite-run.log" "$fresh" --suite "$suite" --user -- \
      env STRIPOLO_JOBS="$jobs" scripts/run.sh --check &
    stages+=("$name, run command as a user with sudo") pids+=($!)
    logfiles+=("$logs/$suite-run.log")
    stage "$logs/$suite-package.log" package "$suite" "$logs/$suite" &
    stages+=("$name, package made there and installed on a bare root") pids+=($!)
    logfiles+=("$logs/$suite-package.log")
  done
fi

status=0
san=(env LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
     ctest --test-dir build-san --output-on-failure -j "$jobs")
if cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
     -DSTRIPOLO_WERROR=ON -DSTRIPOLO_SANITIZE=ON -DSTRIPOLO_FUZZ=ON -DSTRIPOLO_BENCH=OFF >/dev/null &&
   cmake --build build-san -j "$jobs"; then
  "${san[@]}" -LE 'nosan|xcb' || status=1
  # The real-window tests, on the xcb platform, whose leak at exit inside Qt is told from
  # ours on whole stacks only; the slow unwinder that gives them is kept to these (label xcb).
  ASAN_OPTIONS=fast_unwind_on_malloc=0 "${san[@]}" -L xcb -LE nosan || status=1
else
  status=1
fi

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
