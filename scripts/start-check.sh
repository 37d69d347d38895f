#!/usr/bin/env bash
# Starts the program offscreen in the background, as its desktop entry or scripts/run.sh
# would, and checks that it is still running a few seconds after its main window appeared
# (the about box shows first, as a splash that closes itself after 4 s); then ends it.
# Prints what the program wrote if it ended early. For checks without a display.
#   scripts/start-check.sh <folder to start in> <program> [arguments]...
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: scripts/start-check.sh <folder> <program> [arguments]..." >&2; exit 2; }
dir=$1
shift
log=$(mktemp)
(cd "$dir" && QT_QPA_PLATFORM=offscreen exec "$@") >"$log" 2>&1 &
pid=$!
sleep 7  # 4 s of splash, then 3 s of the main window

# An ended child that is not yet waited for is a zombie: it still answers kill -0.
state=$(sed -E 's/^.*\) (.).*$/\1/' "/proc/$pid/stat" 2>/dev/null)
if [ -n "$state" ] && [ "$state" != Z ]; then
  kill "$pid"
  wait "$pid" 2>/dev/null
  rm -f "$log"
  echo "start-check: $* (in $dir) still running 3 s after its main window appeared"
  exit 0
fi
wait "$pid"
rc=$?
echo "start-check: $* (in $dir) ended within 7 s, exit status $rc; its output:" >&2
cat "$log" >&2
rm -f "$log"
exit 1
