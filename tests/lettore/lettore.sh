#!/usr/bin/env bash
# Runs the keyboard session under the Orca screen reader and checks what it says: the
# expected phrases after their steps, and no notification beyond them (each result
# is said once, and nothing where nothing changed).
# Usage: lettore.sh SAY PROGRAM STEPS EXPECT
set -uo pipefail
say=$1 programma=$2 passi=$3 atteso=$4

if [ ! -x "$say" ]; then
  echo "SKIPPED: no screen-reader tool at $say (it lives beside the repository)"
  exit 77
fi

trascritto=$(mktemp)
errori=$(mktemp)
trap 'rm -f "$trascritto" "$errori"' EXIT
"$say" --lang it --expect "$atteso" -- "$programma" <"$passi" >"$trascritto" 2>"$errori"
esito=$?
cat "$trascritto"
cat "$errori" >&2
case $esito in
  0) ;;
  1) echo "FAILED: phrases not said (above)" >&2; exit 1 ;;
  *) echo "FAILED: the screen-reader session could not run (exit $esito, reason above)" >&2
     exit 1 ;;
esac

dette=$(grep -c '^  said: notifica' "$trascritto")
attese=$(grep -o '^[0-9]*: notifica' "$atteso" | sort -u | wc -l)
if [ "$dette" -ne "$attese" ]; then
  echo "FAILED: $dette notifications said, $attese expected" >&2
  exit 1
fi
echo "OK: $dette notifications, each where expected"
