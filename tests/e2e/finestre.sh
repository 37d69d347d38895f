# shellcheck shell=bash
# What the real-window scripts share, sourced by them: failing with a reason, an X server
# of the run's own, a desktop of the run's own, finding a window and reading its frame from
# the X tree.

fail() { echo "FAIL: $*" >&2; exit 1; }

# An X server on a display it picks itself among the free ones (-displayfd), so that runs
# side by side, in this system or in a fresh root sharing its abstract sockets, never meet;
# DISPLAY names it. The note of its number goes into the folder given.
#   avvia_x WIDTHxHEIGHT FOLDER
avvia_x() {
  local nota=$2/display
  Xvfb -displayfd 3 -screen 0 "$1x24" -noreset 3>"$nota" 2>"$2/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ "$(wc -l <"$nota")" -ge 1 ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$2/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.05
  done
  [ "$(wc -l <"$nota")" -ge 1 ] || fail "Xvfb gave no display"
  DISPLAY=:$(cat "$nota")
  export DISPLAY
}
ferma_x() { [ -z "${xvfb:-}" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true; }

# A desktop of the run's own in the folder given, with no program for any file type: "Guida"
# finds no viewer for the help file there and opens the program's own help window.
#   desktop_vuoto FOLDER
desktop_vuoto() {
  mkdir -p "$1/xdg/applications"
  mkdir -m 700 "$1/run"
  export XDG_CONFIG_HOME=$1/xdg XDG_CONFIG_DIRS=$1/xdg XDG_DATA_HOME=$1/xdg \
    XDG_DATA_DIRS=$1/xdg XDG_RUNTIME_DIR=$1/run
}

# openbox, once it has said what it supports; wm names it, for the caller to end.
avvia_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # the caller's to end
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS && return 0
    sleep 0.05
  done
  fail "openbox did not start"
}

# The first visible window with this title, waited for up to 20 s. A window that another
# client destroys while xdotool walks the tree makes xdotool fail with BadWindow: ask again.
trova() {
  local w
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}

# What the user sees of a window: the outermost window holding it under the root (the
# window manager's frame, or the window itself without one), as "x y width height" with
# its border, in root coordinates.
cornice() {
  local w=$1 radice genitore
  radice=$(($(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')))
  for _ in $(seq 10); do
    genitore=$(xwininfo -children -id "$w" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$genitore" ] || fail "no parent for window $w"
    [ $((genitore)) -eq "$radice" ] && break
    w=$genitore
  done
  xwininfo -id "$w" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } /Border width:/ { b = $NF }
    END { print x - b, y - b, w + 2 * b, h + 2 * b }'
}
