#!/usr/bin/env bash
# The real program in a real X server, driven as a person drives it: the splash comes
# first, then the main window; a search typed into the box and Enter repaints the bands;
# the test view is answered by reading its bands and judged right; "Guida", on a desktop
# without a viewer for the help file, opens the program's own help window, and Escape
# closes it; "Chiudi" ends the program with exit code 0.
#
#   e2e.sh PROGRAM [SHOTS_DIR]   (in an X server of its own, 1280 x 1024; SHOTS_DIR keeps
#                                 the screenshots)
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
shots=$(realpath -m "${2:-$work/shots}")
mkdir -p "$shots"
pid=
trap 'kill $pid 2>/dev/null || true; ferma_x; rm -rf "$work"' EXIT

# shellcheck source=tests/e2e/finestre.sh
source "$(dirname "${BASH_SOURCE[0]}")/finestre.sh"
avvia_x 1280x1024 "$work"

cd "$work"
desktop_vuoto "$work"
QT_QPA_PLATFORM=xcb LC_ALL=it_IT.UTF-8 "$program" &
pid=$!

# The splash first, and no main window while it is up.
splash=$(trova '^Informazioni$') ||
  fail "no splash"
import -window "$splash" "$shots/informazioni.png"
if xdotool search --onlyvisible --name '^Stripolo$' >/dev/null 2>&1; then
  fail "main window shown during the splash"
fi
win=$(trova '^Stripolo$') ||
  fail "no main window"
sleep 0.5

# Client coordinates: the menu bar sits above the 520 x 386 client area.
eval "$(xdotool getwindowgeometry --shell "$win")"
menu=$((HEIGHT - 386))
[ "$menu" -ge 0 ] || fail "window of height $HEIGHT"
click() { xdotool mousemove --window "$win" "$1" $(($2 + menu)) click 1; sleep 0.3; }
pixel() { # colour at a client point, as RRGGBB
  import -window "$win" "$work/shot.png"
  convert "$work/shot.png" -format "%[hex:p{$1,$(($2 + menu))}]" info: | cut -c1-6
}

bands() { echo "$(pixel "$1" 60) $(pixel 200 60) $(pixel 240 60) $(pixel 280 60)"; }
expect_bands() { # the window may take a moment to repaint
  for _ in $(seq 30); do [ "$(bands "$1")" = "$2" ] && return 0; sleep 0.1; done
  fail "bands $(bands "$1"), expected $2 ($3)"
}

expect_bands 160 "800000 000000 FF0000 F0E080" "at start"
import -window "$win" "$shots/componente-inizio.png"

# Search 4.7 with Enter: yellow, violet, gold.
click 150 354
xdotool type --delay 50 "4.7"
xdotool key Return
expect_bands 160 "FFFF00 800080 F0E080 F0E080" "after the search"
import -window "$win" "$shots/componente.png"

# The test view, from the menu.
xdotool key alt+v
sleep 0.3
xdotool key t
# Where the component view has the brown swatch, the test view has its first list.
for _ in $(seq 30); do [ "$(pixel 48 162)" != "800000" ] && break; sleep 0.1; done
[ "$(pixel 48 162)" != "800000" ] || fail "no test view"
digit() { # band colour -> digit
  case "$1" in
    000000) echo 0 ;; 800000) echo 1 ;; FF0000) echo 2 ;; FF8000) echo 3 ;; FFFF00) echo 4 ;;
    00FF00) echo 5 ;; 0000FF) echo 6 ;; 800080) echo 7 ;; 808080) echo 8 ;; FFFFFF) echo 9 ;;
    *) fail "not a digit colour: $1" ;;
  esac
}
first=$(digit "$(pixel 152 60)")
second=$(digit "$(pixel 200 60)")
third=$(pixel 240 60)
if [ "$third" = "F0E080" ]; then multiplier=7; else multiplier=$(digit "$third"); fi
case "$(pixel 280 60)" in E0E0E0) tolerance=0 ;; F0E080) tolerance=1 ;; *) fail "tolerance band" ;; esac
echo "drawn: $first $second x$multiplier tolerance $tolerance"

pick() { # list at client point, entry position: open, close, then pick with the keys
  click "$1" "$2"
  xdotool key Escape Home
  for ((i = 0; i < $3; i++)); do xdotool key Down; done
  sleep 0.2
}
pick 48 162 $((first - 1))
pick 144 162 "$second"
pick 248 162 "$multiplier"
pick 352 162 "$tolerance"
case "$first$second" in
  10 | 12 | 15 | 18 | 22 | 27 | 33 | 39 | 47 | 56 | 68 | 82) click 424 160 ;; # "Si"
  *) click 466 160 ;;                                                     # "No"
esac
click 200 244 # "Verifica"
green=0
for _ in $(seq 30); do
  import -window "$win" "$work/shot.png"
  convert "$work/shot.png" -crop 340x40+16+$((330 + menu)) +repage "$work/verdict.png"
  green=$(convert "$work/verdict.png" -fill black +opaque '#008000' -fill white -opaque '#008000' \
    -format '%[fx:int(mean*w*h)]' info:)
  [ "$green" -gt 30 ] && break
  sleep 0.1
done
[ "$green" -gt 30 ] || fail "no green verdict ($green green pixels)"
cp "$work/shot.png" "$shots/test.png"

# "Guida" with the help file in the current folder: the help window comes up over the
# main window; Escape closes it and gives the keys back to the main window.
help=$(dirname "$program")/stripo20.chm
if [ -f "$help" ]; then
  cp "$help" "$work/stripo20.chm"
  xdotool key alt+question
  sleep 0.3
  xdotool key Return
  guida=$(trova '^Guida di Stripolo$') ||
    fail "no help window"
  sleep 0.5
  # The second page of the contents, the reading of the bands, for the picture.
  xdotool mousemove --window "$guida" 140 111 click 1
  sleep 0.5
  import -window "$guida" "$shots/finestra-guida.png"
  xdotool key Escape
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^Guida di Stripolo$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name '^Guida di Stripolo$' >/dev/null 2>&1 &&
    fail "help window still open after Escape"
fi

# "Chiudi" ends the program cleanly.
xdotool key alt+f
sleep 0.3
xdotool key c
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running after Chiudi"
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "e2e passed"
