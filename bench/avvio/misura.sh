#!/usr/bin/env bash
# Start-up time and peak memory of the program against a bare Qt Widgets window, side by
# side in one run: under the offscreen platform, and under xcb in a virtual X server when
# xvfb-run is there. Whole-process wall time comes from hyperfine when it is installed,
# else from a loop that takes turns between the programs; peak resident memory comes from
# /usr/bin/time -v. Goals: at most 1.3 times the bare window's time and 1.2 times its memory.
#
#   bench/avvio/misura.sh [build folder, default build] [runs, default 40]
#
# The programs are built by the normal build: avvio_stripolo (the program's own start-up,
# the splash closed at once), avvio_nudo (the bare window) and avvio_testo (the bare window
# with one line of text: what the font system costs any window that shows text).
set -euo pipefail

if [ "${1:-}" = "--dentro" ]; then  # one platform's measurement, inside its display
  dentro=1
  shift
else
  dentro=0
fi
build=$(cd "${1:-build}" && pwd)
runs=${2:-40}
dir=$build/bench/avvio
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
for p in avvio_nudo avvio_testo avvio_stripolo; do
  [ -x "$dir/$p" ] || { echo "missing $dir/$p: build the project first" >&2; exit 1; }
done
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing: install the Debian package 'time'" >&2
  exit 1
fi

misura() {
  local piattaforma=$1 lavoro
  lavoro=$(mktemp -d)
  # The same quiet, empty surroundings for every program.
  export QT_QPA_PLATFORM=$piattaforma LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$lavoro
  cd "$lavoro"
  local nomi=("bare window" "bare window + text" "Stripolo")
  local programmi=("$dir/avvio_nudo" "$dir/avvio_testo" "$dir/avvio_stripolo")
  local tempi=() memorie=() i

  # Wall time, median in milliseconds.
  if command -v hyperfine >/dev/null; then
    hyperfine -N --style none --warmup 5 --runs "$runs" --export-csv tempi.csv \
      "${programmi[@]}" >/dev/null 2>&1
    # command,mean,stddev,median,user,system,min,max (seconds)
    mapfile -t tempi < <(awk -F, 'NR > 1 { printf "%.1f\n", $4 * 1000 }' tempi.csv)
    local come="hyperfine, $runs runs each"
  else
    local giro t0 t1
    for ((giro = 0; giro < runs + 3; giro++)); do  # the first three warm the caches
      for i in 0 1 2; do
        t0=$(date +%s%N)
        "${programmi[$i]}" >/dev/null 2>&1
        t1=$(date +%s%N)
        [ "$giro" -lt 3 ] || echo $(((t1 - t0) / 1000)) >>"tempo$i"
      done
    done
    for i in 0 1 2; do
      tempi[i]=$(sort -n "tempo$i" | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }')
    done
    local come="loop taking turns, $runs runs each"
  fi

  # Peak resident memory, median of nine runs taking turns, in MiB.
  for ((giro = 0; giro < 9; giro++)); do
    for i in 0 1 2; do
      /usr/bin/time -v "${programmi[$i]}" 2>&1 >/dev/null |
        awk '/Maximum resident set size/ { print $6 }' >>"memoria$i"
    done
  done
  for i in 0 1 2; do
    memorie[i]=$(sort -n "memoria$i" | awk '{ v[NR] = $1 } END { printf "%.1f", v[5] / 1024 }')
  done

  echo
  echo "$piattaforma platform ($come; memory: median of 9)"
  printf '  %-20s %10s %8s %7s   %10s %8s %7s\n' program "time (ms)" "x bare" goal "peak (MiB)" "x bare" goal
  for i in 0 1 2; do
    local rt rm obiettivo_t="" obiettivo_m=""
    rt=$(awk -v a="${tempi[$i]}" -v b="${tempi[0]}" 'BEGIN { printf "%.2f", a / b }')
    rm=$(awk -v a="${memorie[$i]}" -v b="${memorie[0]}" 'BEGIN { printf "%.2f", a / b }')
    if [ "$i" -eq 2 ]; then
      obiettivo_t=$(awk -v r="$rt" 'BEGIN { print (r <= 1.3 ? "<=1.3 ok" : "<=1.3 NO") }')
      obiettivo_m=$(awk -v r="$rm" 'BEGIN { print (r <= 1.2 ? "<=1.2 ok" : "<=1.2 NO") }')
    fi
    printf '  %-20s %10s %8s %7s   %10s %8s %7s\n' "${nomi[$i]}" "${tempi[$i]}" "$rt" \
      "$obiettivo_t" "${memorie[$i]}" "$rm" "$obiettivo_m"
  done
  cd / && rm -rf "$lavoro"
}

if [ "$dentro" = 1 ]; then
  misura xcb
  exit 0
fi
misura offscreen
if command -v xvfb-run >/dev/null; then
  # One X server for the whole measurement: its start is no program's.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$self" --dentro "$build" "$runs"
else
  echo
  echo "xvfb-run not found: xcb not measured"
fi
