#!/usr/bin/env bash
# Started where no display is named, the program says so in one sentence and ends with
# status 1, instead of aborting; another platform given explicitly still runs.
#
#   senza-schermo.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
cd "$work"
frase="Stripolo ha bisogno di un desktop grafico: la variabile d'ambiente DISPLAY non è impostata."
failed=0

# case: environment, arguments, expected status, expected standard error ("" for anything
# but the sentence). A program still running after 2 s is status 124: it started.
while IFS='|' read -r ambiente argomenti atteso testo; do
  rc=0
  # shellcheck disable=SC2086 # the fields are lists
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/run" $ambiente \
    timeout 2 "$program" $argomenti >/dev/null 2>"$work/err" || rc=$?
  err=$(cat "$work/err")
  if [ "$rc" != "$atteso" ]; then
    echo "FAIL: [$ambiente] [$argomenti]: status $rc, expected $atteso; stderr: $err"; failed=1
  elif [ -n "$testo" ] && [ "$err" != "$testo" ]; then
    echo "FAIL: [$ambiente] [$argomenti]: stderr '$err'"; failed=1
  elif [ -z "$testo" ] && grep -qF "$frase" "$work/err"; then
    echo "FAIL: [$ambiente] [$argomenti]: the sentence, where the program should start"; failed=1
  fi
done <<EOF_CASES
||1|$frase
QT_QPA_PLATFORM=xcb||1|$frase
QT_QPA_PLATFORM=xcb:foo=1||1|$frase
|-platform xcb|1|$frase
QT_QPA_PLATFORM=offscreen|-platform xcb|1|$frase
DISPLAY=||1|$frase
QT_QPA_PLATFORM=offscreen||124|
|-platform offscreen|124|
|--platform offscreen|124|
QT_QPA_PLATFORM=xcb|-platform offscreen|124|
EOF_CASES
[ "$failed" -eq 0 ] && echo "no-display start passed"
