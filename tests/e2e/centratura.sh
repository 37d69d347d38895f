#!/usr/bin/env bash
# Under a window manager, both windows come up centred on the desktop by their outer frame
# (title bar and borders included), and where they first appear they stay: no jump once
# the frame is known.
#
#   centratura.sh PROGRAM   (run under xvfb-run, screen 1280 x 1024)
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
pid=
trap 'kill $pid $wm 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tests/e2e/finestre.sh
source "$(dirname "${BASH_SOURCE[0]}")/finestre.sh"

# The window manager is ready once it has said what it supports.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS && break
  sleep 0.05
done

# The frame's place and size: the client's, grown by _NET_FRAME_EXTENTS.
frame() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((X - l)) $((Y - t)) $((WIDTH + l + r)) $((HEIGHT + t + b))"
}
expect_centred() { # window, name
  local first now x y w h
  first=$(frame "$1")
  sleep 0.5
  now=$(frame "$1")
  [ "$first" = "$now" ] || fail "$2 moved from $first to $now after it came up"
  read -r x y w h <<<"$now"
  local dx=$((2 * x + w - 1280)) dy=$((2 * y + h - 1024))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "$2 frame at $x,$y ${w}x$h is not centred"
  echo "$2: frame at $x,$y ${w}x$h"
}

cd "$work"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
splash=$(trova '^Informazioni$') ||
  fail "no about box"
expect_centred "$splash" "about box"
xdotool mousemove --window "$splash" 384 132 click 1 # OK
win=$(trova '^Stripolo$') ||
  fail "no main window"
expect_centred "$win" "main window"
echo "centring passed"
