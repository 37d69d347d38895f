#!/usr/bin/env bash
# Builds the Debian package with CPack in a temporary folder and checks it: its control
# fields (name, version, section, maintainer, the libraries and the font and translations
# it depends on, by the names of the Debian release it is built on, xdg-utils recommended)
# and its files, all under /usr, with the desktop entry starting /usr/bin/stripolo in the
# folder that holds the help file, a program without a search path of its own; then
# lintian --pedantic, when it is installed, must report nothing.
#   check_deb.sh <cpack> <build folder> <program built: 1 or 0>
set -uo pipefail
cpack=$1
build=$2
[ "$3" = 1 ] || { echo "SKIP: the program is not built (STRIPOLO_UI is OFF)"; exit 77; }
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb not installed"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack -G DEB failed"
  exit 1
fi
debs=("$tmp"/stripolo_2.0.0_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls "$tmp"; echo "FAIL: no stripolo_2.0.0_*.deb"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = stripolo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 2.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# Package names of a relation field, one a line, without versions.
names() { sed -E 's/ *\([^)]*\)//g; s/ *[,|] */\n/g' <<<"$1"; }
depends=$(field Depends)
# The names of this release: Qt's core library took the 64-bit time's name on Debian 13,
# and Liberation 2 moved from fonts-liberation2 into fonts-liberation (1:2.1 on).
if [ "$(. /etc/os-release && echo "$VERSION_ID")" = 12 ]; then
  release_names=(libqt6core6 fonts-liberation2)
else
  release_names=(libqt6core6t64 fonts-liberation)
  grep -qF 'fonts-liberation (>= 1:2.1)' <<<"$depends" ||
    fail "Depends does not ask for Liberation 2 (fonts-liberation >= 1:2.1): '$depends'"
fi
for lib in libqt6widgets6 libjpeg62-turbo libstdc++6 libchm1 qt6-translations-l10n \
           "${release_names[@]}"; do
  names "$depends" | grep -qxF "$lib" || fail "Depends lacks $lib: '$depends'"
done
names "$(field Recommends)" | grep -qxF xdg-utils || fail "xdg-utils is not recommended"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/stripolo \
         ./usr/share/stripolo/stripo20.chm \
         ./usr/share/applications/it.stripolo.Stripolo.desktop \
         ./usr/share/metainfo/it.stripolo.Stripolo.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/it.stripolo.Stripolo.png \
         ./usr/share/icons/hicolor/128x128/apps/it.stripolo.Stripolo.png \
         ./usr/share/man/man1/stripolo.1.gz \
         ./usr/share/doc/stripolo/copyright \
         ./usr/share/doc/stripolo/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
outside=$(grep -vE '^\./(usr/?)?($|(bin|share)(/|$))' <<<"$contents")
[ -z "$outside" ] || fail "files outside /usr/bin and /usr/share: $outside"

dpkg-deb -x "$deb" "$tmp/root"
# shellcheck source=scripts/entrata.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/entrata.sh"
leggi_entrata "$tmp/root/usr/share/applications/it.stripolo.Stripolo.desktop"
[ "$path_key" = /usr/share/stripolo ] ||
  fail "the packaged desktop entry does not start the program in /usr/share/stripolo"
[ "$exec_key" = /usr/bin/stripolo ] || fail "the packaged desktop entry does not start /usr/bin/stripolo"
cmp -s "$tmp/root/usr/share/stripolo/stripo20.chm" "$build/ui/stripo20.chm" ||
  fail "the packaged help file is not the one built"

# Debian's Qt is found in the system's own folders: the program carries no search path.
runpath=$(readelf -d "$tmp/root/usr/bin/stripolo" | grep -E 'RUNPATH|RPATH')
[ -z "$runpath" ] || fail "the installed program has a search path: $runpath"

if command -v lintian >/dev/null; then
  # Down to the pedantic level; lintian's own note about running as root aside. Its work
  # files (it leaves some) go into the temporary folder, removed with it.
  report=$(TMPDIR=$tmp lintian --pedantic "$deb" 2>&1 |
    grep -v '^running with root privileges is not recommended!$')
  [ -z "$report" ] || fail "lintian: $report"
else
  echo "NOTE: lintian not installed: the package was not checked with it"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed for $(basename "$deb")"
  exit 1
fi
echo "$(basename "$deb"): Depends: $depends; Recommends: $(field Recommends)"
