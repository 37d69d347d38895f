#!/usr/bin/env bash
# Runs the keyboard session under the Orca screen reader and checks what it says: the
# expected phrases after their steps, the phrases that must not be said there, and that
# each result is said once (on Orca 43, also that nothing else is notified).
# Usage: lettore.sh SAY PROGRAM STEPS EXPECT [SETTLE]
# SETTLE: the quiet milliseconds that end a step (say's --settle), for a window that Orca
# takes long to read.
#
# EXPECT holds `STEP: phrase` lines as say reads them, and besides:
#   `STEP: !phrase`   the phrase must not be said (nor focused) at that step;
#   `[43] STEP: ...`  the line holds on that Orca version only (its own words differ);
#   `STEP: notifica TEXT`  a result: Orca 43 says it as a notification ("notifica TEXT");
#                     with Qt 6.8 it is an announcement, which Orca 48 says as TEXT alone.
#                     TEXT ending with "." is the whole sentence, which Orca 48 says
#                     without the full stop; otherwise TEXT is how the sentence starts.
set -uo pipefail
say=$1 programma=$2 passi=$3 atteso=$4 quiete=${5:-300}

if [ ! -x "$say" ]; then
  echo "SKIPPED: no screen-reader tool at $say (it lives beside the repository)"
  exit 77
fi

versione=$(orca --version 2>/dev/null | grep -o '[0-9][0-9]*' | head -n 1)
versione=${versione:-43}
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
trascritto=$lavoro/trascritto errori=$lavoro/errori

# The lines for this version, without their tag; results in the words this Orca uses.
awk -v v="$versione" '
  /^[[:space:]]*(#|$)/ { next }
  {
    riga = $0
    if (match(riga, /^\[[0-9]+\] /)) {
      if (substr(riga, 2, RLENGTH - 3) != v) next
      riga = substr(riga, RLENGTH + 1)
    }
    if (v >= 48 && sub(/^[0-9]+: notifica /, "&\001", riga) && sub(/\.$/, "", riga))
      sub(/\001/, "\002", riga)
    print riga
  }' "$atteso" >"$lavoro/righe"
grep $'[\x01\x02]' "$lavoro/righe" | sed 's/^\([0-9]*\): notifica \x01/\1: said: /' >"$lavoro/risultati"
sed -i 's/^\([0-9]*\): notifica [\x01\x02]/\1: said: /' "$lavoro/righe"
grep -v '^[0-9]*: !' "$lavoro/righe" >"$lavoro/positive"
grep '^[0-9]*: !' "$lavoro/righe" | sed 's/: !/: /' >"$lavoro/negative"

"$say" --lang it --settle "$quiete" --expect "$lavoro/positive" -- "$programma" <"$passi" \
  >"$trascritto" 2>"$errori"
esito=$?
cat "$trascritto"
cat "$errori" >&2
case $esito in
  0) ;;
  1) echo "FAILED: phrases not said (above)" >&2; exit 1 ;;
  *) echo "FAILED: the screen-reader session could not run (exit $esito, reason above)" >&2
     exit 1 ;;
esac

# The lines printed for one step.
passo() { awk -v n="$1" '/^\[[0-9]+\] /{ f = ($0 ~ "^\\[" n "\\] ") } f' "$trascritto"; }

fallito=0
while IFS= read -r riga; do
  n=${riga%%:*} frase=${riga#*: }
  if passo "$n" | grep -qF -- "$frase"; then
    echo "FAILED: said after step $n, where it must not be: $frase" >&2
    fallito=1
  fi
done <"$lavoro/negative"

if [ "$versione" -ge 48 ]; then
  # Announcements carry no mark: each expected result is said once at its step (a whole
  # sentence as the whole utterance, a sentence's start at the start of one).
  while IFS= read -r riga; do
    n=${riga%%:*} frase=${riga#*: } intera=
    case $frase in "notifica "$'\x02'*) frase="said: ${frase#notifica ?}" intera=-x ;; esac
    volte=$(passo "$n" | grep -cF $intera -- "  $frase")
    if [ "$volte" -ne 1 ]; then
      echo "FAILED: said $volte times after step $n: $frase" >&2
      fallito=1
    fi
  done <"$lavoro/risultati"
  [ "$fallito" -eq 0 ] && echo "OK: Orca $versione, each result once where expected"
  exit "$fallito"
fi

dette=$(grep -c '^  said: notifica' "$trascritto")
attese=$(grep -o '^[0-9]*: notifica' "$lavoro/positive" | sort -u | wc -l)
if [ "$dette" -ne "$attese" ]; then
  echo "FAILED: $dette notifications said, $attese expected" >&2
  fallito=1
fi
[ "$fallito" -eq 0 ] && echo "OK: Orca $versione, $dette notifications, each where expected"
exit "$fallito"
