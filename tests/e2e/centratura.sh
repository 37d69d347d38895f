#!/usr/bin/env bash
# The splash, the main window and the help window each come up with their frame (title bar
# and borders included, as the X tree has it) centred on the screen, and stay where they
# first appear: no jump once the frame is known. With openbox or without a window manager.
#
#   centratura.sh PROGRAM WIDTHxHEIGHT openbox|none [SHOTS_DIR]
set -euo pipefail
program=$(realpath "$1")
schermo=$2 gestore=$3
shots=${4:+$(realpath -m "$4")}
larghezza=${schermo%x*} altezza=${schermo#*x}
work=$(mktemp -d)
pid='' wm=''
trap 'kill $pid $wm 2>/dev/null || true; ferma_x; rm -rf "$work"' EXIT

# shellcheck source=tests/e2e/finestre.sh
source "$(dirname "${BASH_SOURCE[0]}")/finestre.sh"
avvia_x "$schermo" "$work"
[ "$gestore" = openbox ] && avvia_openbox

expect_centred() { # window, name
  local first now x y w h
  first=$(cornice "$1")
  sleep 0.5
  now=$(cornice "$1")
  [ "$first" = "$now" ] || fail "$2 moved from $first to $now after it came up"
  read -r x y w h <<<"$now"
  local sinistra=$x destra=$((larghezza - x - w)) sopra=$y sotto=$((altezza - y - h))
  local dx=$((sinistra - destra)) dy=$((sopra - sotto))
  echo "$2: frame at $x,$y ${w}x$h; margins left $sinistra right $destra top $sopra bottom $sotto"
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || fail "$2 is not centred"
  [ -z "$shots" ] || import -window root "$shots/$3-$gestore-$schermo.png"
}

desktop_vuoto "$work"
[ -z "$shots" ] || mkdir -p "$shots"
cp "$(dirname "$program")/stripo20.chm" "$work/"
cd "$work"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!

splash=$(trova '^Informazioni$') || fail "no splash"
expect_centred "$splash" "splash" informazioni
xdotool mousemove --window "$splash" 384 132 click 1 # OK
win=$(trova '^Stripolo$') || fail "no main window"
expect_centred "$win" "main window" principale

# A click in the search box gives the window the keys also without a window manager.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" 150 $((HEIGHT - 32)) click 1
xdotool key alt+question
sleep 0.3
xdotool key Return
guida=$(trova '^Guida di Stripolo$') || fail "no help window"
expect_centred "$guida" "help window" guida
echo "centring passed"
