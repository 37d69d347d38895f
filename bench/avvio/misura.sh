#!/usr/bin/env bash
# Start-up of the program against bare Qt Widgets windows, side by side in one run: what a
# user waits for, from the exec to the splash's first frame and to the main window's first
# frame, the whole process, and the peak resident memory; under the offscreen platform and
# under xcb in one virtual X server that does not reset between clients (-noreset), then
# the instructions each program runs up to those frames and in all, counted by callgrind.
#
#   bench/avvio/misura.sh [build folder, default build] [rounds, default 60]
#
# The yardsticks (avvio_riferimento): the bare window; the bare window with one label, the
# fair one for a program that shows text, to which every ratio is taken; and both with the
# font system touched after the first frame, since a window that draws no text reads the
# font configuration only at exit. The program (avvio_stripolo) is its own start-up with the
# splash closed at its first frame. Goals, as ratios to the label window on both platforms:
# the instructions up to the splash's first frame <= 1.30 and up to the main window's first
# frame <= 1.45 (callgrind's counts, which do not vary from run to run as times do), and the
# peak memory <= 1.15.
set -euo pipefail

if [ "${1:-}" = "--dentro" ]; then # the xcb measurement, inside the X server
  dentro=1
  shift
else
  dentro=0
fi
build=$(cd "${1:-build}" && pwd)
giri=${2:-60}
dir=$build/bench/avvio
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
for p in avvio_riferimento avvio_stripolo avvio_cronometro; do
  [ -x "$dir/$p" ] || { echo "missing $dir/$p: build the project first" >&2; exit 1; }
done

programmi=(
  -- "bare window" "$dir/avvio_riferimento"
  -- "bare window + fonts" "$dir/avvio_riferimento" --caratteri
  -- "label window" "$dir/avvio_riferimento" --testo
  -- "label window + fonts" "$dir/avvio_riferimento" --testo --caratteri
  -- "Stripolo" "$dir/avvio_stripolo"
)

# The same quiet, empty surroundings for every program.
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$lavoro
cd "$lavoro"

tempi() {
  echo
  echo "$1: medians of $giri rounds taking turns, ms from the exec"
  "$dir/avvio_cronometro" "$giri" "label window" "${programmi[@]}"
}

# Instructions up to each frame and in all, in millions: each program once under callgrind,
# which dumps its counts at every frame (fotogramma.h) and at exit; then each with its ratio
# to the label window's, and the goals of the program's.
istruzioni() {
  command -v valgrind >/dev/null || { echo "valgrind not found: no instruction counts"; return; }
  echo
  echo "$1: instructions (callgrind), millions, and ratios to the label window"
  local i=0 nome args
  while [ $i -lt ${#programmi[@]} ]; do
    nome=${programmi[$((i + 1))]}
    args=()
    i=$((i + 2))
    while [ $i -lt ${#programmi[@]} ] && [ "${programmi[$i]}" != "--" ]; do
      args+=("${programmi[$i]}")
      i=$((i + 1))
    done
    conta "$nome" "${args[@]}"
  done | awk '
    { nome[NR] = $1; gsub(/_/, " ", nome[NR]); v[NR, 1] = $2; v[NR, 2] = $3; v[NR, 3] = $4
      if (nome[NR] == "label window") rif = NR }
    END {
      printf "  %-22s %17s %17s %17s\n", "", "first frame", "main window", "whole process"
      printf "  %-22s %9s %7s %9s %7s %9s %7s\n", "program", "M", "ratio", "M", "ratio", "M", "ratio"
      for (r = 1; r <= NR; ++r) {
        printf "  %-22s", nome[r]
        for (c = 1; c <= 3; ++c) printf " %9.1f %7.2f", v[r, c], v[r, c] / v[rif, c]
        printf "\n"
      }
      obiettivo("first frame (splash)", v[NR, 1] / v[rif, 1], 1.30)
      obiettivo("main window'"'"'s first frame", v[NR, 2] / v[rif, 2], 1.45)
    }
    function obiettivo(cosa, r, massimo) {
      printf "  goal: %s <= %.2f x label window: %.2f %s\n", cosa, massimo, r,
             r <= massimo ? "met" : "NOT met"
    }'
}

# conta <name> <program> [args]: "<name> <first frame> <main window> <whole process>", the
# name's spaces as underscores.
conta() {
  local nome=${1// /_}
  shift
  rm -f callgrind.*
  # Valgrind runs in the program's own process: its pid names the program's files, not
  # those of processes that Qt forks (the D-Bus session's autolaunch under xcb).
  valgrind --tool=callgrind --callgrind-out-file=callgrind.%p "$@" >/dev/null 2>&1 &
  local pid=$!
  wait $pid
  # One file per dump in order (.1, .2, …) then the one written at exit; each counts
  # from the one before.
  for f in $(ls callgrind.$pid.* | sort -t. -k3,3n) callgrind.$pid; do
    awk '/^totals:/ { print $2; exit }' "$f"
  done | awk -v nome="$nome" '
    { v[NR] = $1; tutto += $1 }
    END { printf "%s %.1f %.1f %.1f\n", nome, v[1] / 1e6, (tutto - v[NR]) / 1e6, tutto / 1e6 }'
}

if [ "$dentro" = 1 ]; then
  tempi "xcb platform (Xvfb -noreset)"
  istruzioni "xcb platform (Xvfb -noreset)"
  exit 0
fi
QT_QPA_PLATFORM=offscreen tempi "offscreen platform"
QT_QPA_PLATFORM=offscreen istruzioni "offscreen platform"
if command -v xvfb-run >/dev/null; then
  # One X server for the whole measurement: its start and its resets are no program's.
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$self" --dentro "$build" "$giri"
else
  echo
  echo "xvfb-run not found: xcb not measured"
fi
