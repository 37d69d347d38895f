#!/usr/bin/env bash
# On a bare Debian 12 or 13 (as root): installs the package as a user would, with
# `apt-get install ./stripolo_….deb`, checks that it brought the Liberation fonts the
# windows are laid out for, and starts the program as its desktop entry says (Exec, in the
# folder Path), offscreen, checking that it keeps running (scripts/start-check.sh); then
# on a real X server, where "Guida" must open the program's own help window.
#   scripts/package-check.sh <package file>
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
deb=$(readlink -f "$1")
[ -f "$deb" ] || { echo "package-check: no package at $1" >&2; exit 2; }
. scripts/archivio.sh
. scripts/entrata.sh

log=$(mktemp /tmp/stripolo-apt.XXXXXX.log)
echo "Installing $(basename "$deb") with apt-get"
export DEBIAN_FRONTEND=noninteractive
{ apt-get update && apt-get install -y "$deb"; } >"$log" 2>&1 ||
  apt_fallito package-check "apt-get install" "$log"
rm -f "$log"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Liberation 2: in its own folder from fonts-liberation2 on Debian 12; on 13 in the folder
# of fonts-liberation, which holds version 1 on Debian 12.
liberation2() {
  [ -f /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf ] && return 0
  local font=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf version
  [ -f "$font" ] || return 1
  version=$(dpkg-query -W -f='${Version}' fonts-liberation 2>/dev/null) || return 1
  dpkg --compare-versions "$version" ge 1:2.1
}
liberation2 || fail "the package did not bring Liberation Sans 2 (fonts-liberation2 or fonts-liberation 1:2.1)"

# The help window's font: the desktop's general font ("Sans Serif") and the pages' list
# (Verdana, then sans-serif) must come out proportional with only the package's fonts;
# fc-match (Debian's fontconfig, which brings no font) asks fontconfig as Qt does.
if apt-get install -y fontconfig >/dev/null 2>&1; then
  for family in sans-serif "Sans Serif" Verdana; do
    face=$(fc-match -f '%{family[0]}|%{spacing}' "$family")
    case "$face" in
      *"|"100 | *"|"110 | *Mono*) fail "fontconfig gives the fixed-pitch ${face%|*} for $family" ;;
      *) echo "package-check: $family is ${face%|*}" ;;
    esac
  done
else
  fail "fontconfig (fc-match) could not be installed to check the help window's font"
fi

entry=/usr/share/applications/it.stripolo.Stripolo.desktop
leggi_entrata "$entry" || { echo "FAIL: no desktop entry at $entry" >&2; exit 1; }
case "$exec_key" in
  /*) ;;
  *) fail "Exec=$exec_key is not an absolute path" ;;
esac
scripts/start-check.sh "$path_key" "${comando[@]}" || fail "the program did not keep running"

# "Guida" of the installed program on a real X server: this bare desktop has no CHM viewer,
# so the program's own help window must come up, in the fonts checked above. Xvfb and
# xdotool are the check's tools, not the package's.
guida() {
  . tests/e2e/finestre.sh
  prog="" lavoro=$(mktemp -d)
  trap 'kill "$prog" 2>/dev/null; ferma_x; rm -rf "$lavoro"' EXIT
  avvia_x 1280x1024 "$lavoro"
  (cd "$path_key" && QT_QPA_PLATFORM=xcb exec "${comando[@]}") >"$lavoro/programma.log" 2>&1 &
  prog=$!
  win=$(trova '^Stripolo$') || fail "the main window did not appear"
  # Without a window manager a window has the keys once clicked.
  xdotool mousemove --window "$win" 200 300 click 1
  sleep 0.5
  xdotool key alt+question
  sleep 0.5
  xdotool key Return
  trova '^Guida di Stripolo$' >/dev/null || {
    cat "$lavoro/programma.log" >&2
    fail "Guida did not open the help window"
  }
}
if apt-get install -y xvfb xauth xdotool x11-utils >/dev/null 2>&1; then
  if (guida); then
    echo "package-check: Guida opened the help window on a bare desktop"
  else
    failures=$((failures + 1))
  fi
else
  fail "Xvfb and xdotool could not be installed to open the help window"
fi
[ $failures -eq 0 ] || exit 1
echo "package-check: $(basename "$deb") installed with Liberation Sans 2 and started from its desktop entry"
