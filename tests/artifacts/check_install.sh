#!/usr/bin/env bash
# Installs the build into a temporary root, as a package would (DESTDIR, prefix /usr), and
# checks that the files are where the installed desktop entry expects them: the program
# named by Exec, the icon named by Icon in the hicolor theme, the help file in the folder
# named by Path; then starts the installed program there (offscreen) and checks that it
# keeps running.
#   check_install.sh <cmake> <build folder> <program built: 1 or 0>
set -uo pipefail
cmake=$1
build=$2
[ "$3" = 1 ] || { echo "SKIP: the program is not built (STRIPOLO_UI is OFF)"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT

if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1; then
  cat "$root.log"; rm -f "$root.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi
rm -f "$root.log"
usr=$root/usr

# shellcheck source=scripts/entrata.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/entrata.sh"
entry=$usr/share/applications/it.stripolo.Stripolo.desktop
leggi_entrata "$entry" || { echo "FAIL: no desktop entry at ${entry#"$root"}"; exit 1; }

# Exec: the installed program by its absolute path, so that it starts whatever PATH holds.
program=${comando[0]:-}
[ "$program" = /usr/bin/stripolo ] || fail "Exec=$exec_key does not name /usr/bin/stripolo"
program=$root$program
[ -x "$program" ] || fail "Exec=$exec_key: no executable at ${program#"$root"}"

# Icon: a theme name, found in hicolor at both sizes, each PNG of its folder's size.
for size in 32 128; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon_key.png
  if [ ! -f "$png" ]; then
    fail "Icon=$icon_key: no ${png#"$root"}"
  else
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "${png#"$root"} is not a PNG"
    [ "$dims" = "${size}x${size}" ] || fail "${png#"$root"} is $dims, not ${size}x${size}"
  fi
done

# Path: the folder the program starts in holds the help file, as built.
[ "$path_key" = /usr/share/stripolo ] || fail "Path=$path_key, not the installed data folder /usr/share/stripolo"
cmp -s "$root$path_key/stripo20.chm" "$build/ui/stripo20.chm" ||
  fail "Path=$path_key: stripo20.chm there is missing or not the one built"

metainfo=$usr/share/metainfo/it.stripolo.Stripolo.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "no metainfo at ${metainfo#"$root"}"
else
  grep -q '<id>it.stripolo.Stripolo</id>' "$metainfo" || fail "metainfo id is not it.stripolo.Stripolo"
  grep -q '<launchable type="desktop-id">it.stripolo.Stripolo.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not launch the installed desktop entry"
fi
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "installed entry: $out"
fi

# The installed program, started as the desktop would start it, keeps running.
if [ -x "$program" ]; then
  (cd "$root$path_key" && QT_QPA_PLATFORM=offscreen exec "$program") &
  pid=$!
  sleep 1.5
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    pid=
  else
    wait "$pid"
    fail "the installed program ended at once (exit $?)"
    pid=
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed: ${program#"$root"}, Icon=$icon_key (32, 128), Path=$path_key with stripo20.chm; the program runs"
