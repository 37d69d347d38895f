#!/usr/bin/env bash
# Stripolo for 64-bit Windows, cross-built here with Debian's MinGW-w64 and tested under
# Wine. Installs what it needs (scripts/deps.sh --windows, and a deb-src entry for the
# archive this machine uses, for apt-get source), then:
#   1. Qt 6.4.2 (qtbase: Core, Gui, Widgets, Test, the windows platform plugin) from
#      Debian's source, libjpeg-turbo and chmlib from theirs, GoogleTest from
#      /usr/src/googletest, all built once into a cache keyed on their versions and flags;
#   2. the program and its core and about-box tests, built in build-windows/stripolo;
#   3. those tests under Wine;
#   4. the release folder build-windows/Stripolo and its zip.
#
# The cache is $STRIPOLO_WINDOWS_CACHE, else ~/.cache/stripolo-windows: outside the clone,
# so that a fresh clone or `git clean` keeps it, and without root. STRIPOLO_JOBS=N limits
# the build jobs (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
sorgente=$PWD
jobs=${STRIPOLO_JOBS:-6}
cache=${STRIPOLO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stripolo-windows}
uscita=$sorgente/build-windows
toolchain=$sorgente/cmake/mingw-w64-x86_64.cmake
inizio=$(date +%s)
passo() { echo "windows.sh: $* ($(($(date +%s) - inizio)) s)"; }
fallito() { echo "windows.sh: $*" >&2; exit 1; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# --- What it needs -------------------------------------------------------------------------
scripts/deps.sh --windows
# apt-get source needs a deb-src entry: one is added for each deb entry of the system's own
# lists (deb822 .sources files and one-line .list files), same archive and suites.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
  liste=/etc/apt/sources.list.d/stripolo-deb-src
  "${sudo[@]}" rm -f "$liste.sources" "$liste.list"
  voci=$(for f in /etc/apt/sources.list.d/*.sources; do
    [ ! -f "$f" ] || { sed 's/^Types: deb$/Types: deb-src/' "$f" && echo; }
  done)
  righe=$( (cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true) |
    sed -n 's/^deb \(.*\)/deb-src \1/p')
  [ -n "$voci$righe" ] || fallito "no apt source to add a deb-src entry for"
  [ -z "$voci" ] || printf '%s\n' "$voci" | "${sudo[@]}" tee "$liste.sources" >/dev/null
  [ -z "$righe" ] || printf '%s\n' "$righe" | "${sudo[@]}" tee "$liste.list" >/dev/null
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null ||
    fallito "apt-get update failed after adding the deb-src entry"
fi

versione() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || apt-cache show "$1" | sed -n 's/^Version: //p' | head -1; }
qt_versione=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | head -1)
jpeg_versione=$(apt-cache showsrc libjpeg-turbo | sed -n 's/^Version: //p' | head -1)
chm_versione=$(apt-cache showsrc chmlib | sed -n 's/^Version: //p' | head -1)
gcc_versione=$(x86_64-w64-mingw32-g++-posix -dumpversion)

sorgenti() {  # unpacks Debian's source of $1 into $cache/src once; prints its folder
  mkdir -p "$cache/src"
  local cartella
  cartella=$(find "$cache/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  if [ -z "$cartella" ]; then
    (cd "$cache/src" && apt-get source -qq "$1" >/dev/null 2>&1) || fallito "apt-get source $1 failed"
    cartella=$(find "$cache/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  fi
  echo "$cartella"
}

# --- Qt ------------------------------------------------------------------------------------
qt_opzioni=(
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_sql=OFF
  -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF  # Debian's source has no wintab
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)
chiave=$(printf '%s\n' "$qt_versione" "$gcc_versione" "${qt_opzioni[@]}" "$(cat "$toolchain")" |
  sha256sum | cut -c1-12)
qt=$cache/qt-${qt_versione%%+*}-$chiave
if [ ! -f "$qt/.fatto" ]; then
  passo "building Qt $qt_versione for Windows into $qt (about 10 minutes at -j6)"
  qt_src=$(sorgenti qt6-base)
  rm -rf "$qt" "$cache/qt-build"
  cmake -S "$qt_src" -B "$cache/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt" "${qt_opzioni[@]}" >"$cache/qt-build.log" 2>&1 ||
    fallito "Qt's configuration failed: $cache/qt-build.log"
  cmake --build "$cache/qt-build" --parallel "$jobs" >>"$cache/qt-build.log" 2>&1 ||
    fallito "Qt's build failed: $cache/qt-build.log"
  cmake --install "$cache/qt-build" >>"$cache/qt-build.log" 2>&1 || fallito "Qt's install failed"
  rm -rf "$cache/qt-build"
  touch "$qt/.fatto"
fi
passo "Qt ready in $qt"

# --- libjpeg-turbo, chmlib, GoogleTest (static) --------------------------------------------
gtest_versione=$(versione googletest)
chiave=$(printf '%s\n' "$jpeg_versione" "$chm_versione" "$gtest_versione" "$gcc_versione" \
  "$(cat "$toolchain" scripts/windows/chmlib-utf8.patch)" | sha256sum | cut -c1-12)
dipendenze=$cache/deps-$chiave
if [ ! -f "$dipendenze/.fatto" ]; then
  passo "building libjpeg-turbo $jpeg_versione, chmlib $chm_versione and GoogleTest for Windows"
  rm -rf "$dipendenze" "$cache/deps-build"
  mkdir -p "$cache/deps-build"
  registro=$cache/deps-build.log
  jpeg_src=$(sorgenti libjpeg-turbo)
  cmake -S "$jpeg_src" -B "$cache/deps-build/jpeg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dipendenze" -DENABLE_SHARED=OFF \
    -DWITH_TURBOJPEG=OFF >"$registro" 2>&1 &&
    cmake --build "$cache/deps-build/jpeg" --parallel "$jobs" >>"$registro" 2>&1 &&
    cmake --install "$cache/deps-build/jpeg" >>"$registro" 2>&1 ||
    fallito "libjpeg-turbo failed: $registro"
  # chmlib: its names are UTF-8 and opened as Unicode on Windows (the patch).
  chm_src=$(sorgenti chmlib)
  cp -r "$chm_src" "$cache/deps-build/chm"
  (cd "$cache/deps-build/chm" && patch -s -p1 <"$sorgente/scripts/windows/chmlib-utf8.patch" &&
    ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
      --prefix="$dipendenze" --disable-shared --enable-static ac_cv_func_malloc_0_nonnull=yes &&
    make -j"$jobs" -C src libchm.la &&
    make -C src install-libLTLIBRARIES install-includeHEADERS) >>"$registro" 2>&1 ||
    fallito "chmlib failed: $registro"
  cmake -S /usr/src/googletest -B "$cache/deps-build/gtest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dipendenze" -DBUILD_GMOCK=OFF >>"$registro" 2>&1 &&
    cmake --build "$cache/deps-build/gtest" --parallel "$jobs" >>"$registro" 2>&1 &&
    cmake --install "$cache/deps-build/gtest" >>"$registro" 2>&1 ||
    fallito "GoogleTest failed: $registro"
  rm -rf "$cache/deps-build"
  touch "$dipendenze/.fatto"
fi
passo "libraries ready in $dipendenze"

# --- Wine ----------------------------------------------------------------------------------
# A prefix of our own, made once; the Qt DLLs, the compiler's runtime and nothing else on
# its PATH. Wine 8 passes no QT_* variable to the program: the platform goes on the
# command line.
export WINEPREFIX=$uscita/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
# Everything of Wine runs on an X server of its own (Xvfb), started here: a wineserver
# started without a display would leave every later window without a driver.
wineserver -k 2>/dev/null || true
schermo=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$schermo" 2>/dev/null &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -f "$schermo"' EXIT
for _ in $(seq 100); do [ -s "$schermo" ] && break; sleep 0.1; done
[ -s "$schermo" ] || fallito "Xvfb did not start"
DISPLAY=:$(head -1 "$schermo")
export DISPLAY
if [ ! -f "$WINEPREFIX/.fatto" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || fallito "wineboot failed"
  wineserver -w
  touch "$WINEPREFIX/.fatto"
fi
WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$runtime");$(winepath -w "$pthread")"
export WINEPATH

# --- Stripolo ------------------------------------------------------------------------------
passo "building Stripolo for Windows in $uscita/stripolo"
# -Wrestrict stays a warning: GCC 12 warns falsely inside std::string at -O3 (GCC bug 105329).
cmake -S . -B "$uscita/stripolo" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt;$dipendenze" \
  -DSTRIPOLO_WINDOWS_PREFIX="$qt;$dipendenze" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DSTRIPOLO_WERROR=ON \
  -DSTRIPOLO_BENCH=OFF -DCMAKE_CXX_FLAGS="-Wno-error=restrict" -DCMAKE_CROSSCOMPILING_EMULATOR=wine >"$uscita/stripolo.log" 2>&1 ||
  fallito "configuring Stripolo failed: $uscita/stripolo.log"
cmake --build "$uscita/stripolo" --parallel "$jobs" >>"$uscita/stripolo.log" 2>&1 ||
  { tail -30 "$uscita/stripolo.log" >&2; fallito "building Stripolo failed: $uscita/stripolo.log"; }

# --- Tests under Wine ----------------------------------------------------------------------
passo "running the tests under Wine"
prove=$uscita/prove
rm -rf "$prove"
mkdir -p "$prove"
wine "$uscita/stripolo/stripolo_core_test.exe" --gtest_brief=1 >"$prove/core.txt" 2>&1 ||
  { tail -30 "$prove/core.txt" >&2; fallito "the core tests failed under Wine: $prove/core.txt"; }
grep -E '^\[  PASSED  \]' "$prove/core.txt" | sed 's/^/windows.sh: core: /'
# Qt Test under Wine prints only into a file; one at a time, in Wine's own windows (its
# fonts are the system's, through fontconfig; Qt's offscreen platform on Windows has none).
for t in tst_jpeg tst_unit2 tst_fotoguasta tst_regionale tst_chm; do
  esito=0
  (cd "$uscita/stripolo" &&
    timeout 300 wine "./$t.exe" -o "$(winepath -w "$prove/$t.txt")",txt >/dev/null 2>&1) ||
    esito=$?
  riassunto=$(grep -E '^Totals:' "$prove/$t.txt" || true)
  echo "windows.sh: $t: ${riassunto:-no result}"
  [ "$esito" -eq 0 ] && [ -n "$riassunto" ] || fallito "$t failed under Wine: $prove/$t.txt"
done

# --- The release: folder and zip -----------------------------------------------------------
passo "making the release folder and zip"
rilascio=$uscita/Stripolo
rm -rf "$rilascio"
mkdir -p "$rilascio/plugins/platforms" "$rilascio/plugins/styles" "$rilascio/translations" \
  "$rilascio/licenze"
cp "$uscita/stripolo/stripolo.exe" "$uscita/stripolo/ui/stripo20.chm" LICENSE "$rilascio/"
for dll in Qt6Core Qt6Gui Qt6Widgets; do cp "$qt/bin/$dll.dll" "$rilascio/"; done
for dll in libstdc++-6 libgcc_s_seh-1; do cp "$runtime/$dll.dll" "$rilascio/"; done
cp "$pthread/libwinpthread-1.dll" "$rilascio/"
cp "$qt/plugins/platforms/qwindows.dll" "$rilascio/plugins/platforms/"
cp "$qt"/plugins/styles/*.dll "$rilascio/plugins/styles/" 2>/dev/null || true
cp /usr/share/qt6/translations/qtbase_it.qm "$rilascio/translations/"
# Qt finds its plugins and translations beside the program.
# Debug information out: it is most of the size of libstdc++ and of Qt.
find "$rilascio" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' >"$rilascio/qt.conf"
# Qt is under the LGPL 3: its licence texts and where its source is.
qt_src=$(sorgenti qt6-base)
cp "$qt_src"/LICENSES/LGPL-3.0-only.txt "$qt_src"/LICENSES/GPL-3.0-only.txt "$rilascio/licenze/" 2>/dev/null ||
  cp "$qt_src"/LICENSE.LGPL3 "$qt_src"/LICENSE.GPL3 "$rilascio/licenze/"
cat >"$rilascio/licenze/LEGGIMI.txt" <<EOF
Stripolo è distribuito con la licenza MIT (LICENSE).

Le librerie Qt 6 (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll e i plugin) sono distribuite con
la licenza GNU LGPL versione 3 (LGPL-3.0-only.txt, GPL-3.0-only.txt). Sono costruite senza
modifiche dal sorgente Debian qt6-base $qt_versione:
  https://deb.debian.org/debian/pool/main/q/qt6-base/
Su richiesta inviamo lo stesso sorgente, per tre anni da questa versione. Le DLL possono
essere sostituite con altre versioni compatibili di Qt 6.
Le librerie di esecuzione di GCC (libstdc++-6.dll, libgcc_s_seh-1.dll) hanno la GCC Runtime
Library Exception; libwinpthread-1.dll è di MinGW-w64 (licenza MIT/ZPL).
EOF
zip=$uscita/Stripolo-2.0.0-windows-x64.zip
rm -f "$zip"
(cd "$uscita" && zip -qr9 "$zip" Stripolo)
passo "made $zip ($(du -k "$zip" | cut -f1) KiB)"

# --- The installer, tried under Wine -------------------------------------------------------
passo "making the installer"
elenco=$uscita/disinstalla.nsh
# shellcheck disable=SC2016 # $INSTDIR is the installer's own variable
{
  (cd "$rilascio" && find . -type f | sed 's#^\./##' | sort) |
    while IFS= read -r f; do printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"; done
  (cd "$rilascio" && find . -mindepth 1 -type d | sed 's#^\./##' | sort -r) |
    while IFS= read -r d; do printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"; done
} >"$elenco"
setup=$uscita/Stripolo-2.0.0-setup.exe
makensis -V2 -DSORGENTE="$rilascio" -DFILE="$elenco" -DUSCITA="$setup" -DVERSIONE=2.0.0 \
  -DICONA="$sorgente/res/icona.ico" scripts/windows/stripolo.nsi >"$uscita/nsis.log" 2>&1 ||
  { tail -20 "$uscita/nsis.log" >&2; fallito "makensis failed: $uscita/nsis.log"; }
passo "made $setup ($(du -k "$setup" | cut -f1) KiB)"

# From here on only what the installer put in place: no Qt or compiler folder on the PATH.
unset WINEPATH
wineserver -k 2>/dev/null || true
c=$WINEPREFIX/drive_c
cartella="$c/Program Files/Stripolo"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Stripolo"
chiave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Stripolo'
wine "$setup" /S >/dev/null 2>&1 || fallito "the silent install failed"
[ -f "$cartella/stripolo.exe" ] && [ -f "$cartella/stripo20.chm" ] ||
  fallito "the install left no program or help in $cartella"
[ -f "$menu/Stripolo.lnk" ] || fallito "the install made no Start-menu shortcut"
wine reg query "$chiave" /v UninstallString >/dev/null 2>&1 || fallito "no uninstall entry"
passo "installed under Wine: $(find "$cartella" -type f | wc -l) files"

# Started from its shortcut, as a user would: the main window comes up after the splash,
# in the folder of the help file. Screenshots into build-windows/schermate.
schermate=$uscita/schermate
rm -rf "$schermate"
mkdir -p "$schermate"
# An Italian system: Wine takes its regional settings from the locale it starts with.
wineserver -k 2>/dev/null || true
LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 \
  wine start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Stripolo\\Stripolo.lnk" \
  >/dev/null 2>&1 || fallito "the shortcut did not start"
finestra=$(timeout 60 xdotool search --sync --onlyvisible --name '^Stripolo$' | head -1) ||
  fallito "no main window within 60 s of the shortcut"
sleep 1
import -window "$finestra" "$schermate/componente.png"
# A search typed into the box, then Enter (the main window has the keyboard once clicked).
xdotool windowactivate --sync "$finestra" 2>/dev/null || xdotool windowfocus --sync "$finestra"
xdotool mousemove --window "$finestra" 170 370 click 1
xdotool type --delay 50 '4.7'
xdotool key Return
sleep 1
import -window "$finestra" "$schermate/ricerca.png"
# "?" then "Guida": the help file of the working folder opens in a window that takes its
# title, the system's viewer's (under Wine, hh.exe) or, without one, our own ($3).
guida() {
  xdotool mousemove --window "$1" 100 8 click 1
  sleep 1
  xdotool mousemove --window "$1" 115 28 click 1
  local g
  g=$(timeout 30 xdotool search --sync --onlyvisible --name '^Guida di Stripolo$' | head -1) ||
    fallito "Guida opened no help within 30 s ($2)"
  xprop -id "$g" WM_CLASS | grep -q "\"$3\"" ||
    fallito "the help opened in $(xprop -id "$g" WM_CLASS), not in $3 ($2)"
  import -window root "$schermate/guida-$2.png"
  wine taskkill /im hh.exe /f >/dev/null 2>&1 || true
}
guida "$finestra" installato hh.exe
wine taskkill /im stripolo.exe /f >/dev/null 2>&1 || true
passo "screenshots of the installed program in $schermate"

# A copy in a folder no ANSI code page can name, started there: the help file must still be
# found and read (chmlib) by its Unicode path. Wine's own hh.exe and shortcuts take ANSI
# paths only, so the association of .chm files is removed and the copy started directly:
# the help opens in our own window, read in place.
associazione=$(winepath -w "$uscita/associazione-chm.reg")
wine reg export 'HKCR\.chm' "$associazione" /y >/dev/null 2>&1 ||
  fallito "Wine has no association for .chm files"
wine reg delete 'HKCR\.chm' /f >/dev/null 2>&1 || fallito "the .chm association stays"
unicode="$c/Scuola-Ωμέγα-学校"
rm -rf "$unicode"
cp -r "$cartella" "$unicode"
(cd "$unicode" && wine stripolo.exe >/dev/null 2>&1 &)
finestra=$(timeout 60 xdotool search --sync --onlyvisible --name '^Stripolo$' | head -1) ||
  fallito "no main window within 60 s in $unicode"
sleep 1
guida "$finestra" unicode stripolo.exe
wine taskkill /im stripolo.exe /f >/dev/null 2>&1 || true
rm -rf "$unicode"
wine reg import "$associazione" >/dev/null 2>&1 || fallito "the .chm association came not back"
passo "the help found in $unicode"

# The uninstaller copies itself away and returns at once: its end is when the folder goes.
wine "$cartella/Disinstalla.exe" /S >/dev/null 2>&1 || fallito "the silent uninstall failed"
for _ in $(seq 120); do [ -e "$cartella" ] || break; sleep 0.5; done
resti=$( (find "$cartella" "$menu" 2>/dev/null || true) | head -5)
[ -z "$resti" ] || fallito "the uninstall left: $resti"
! wine reg query "$chiave" >/dev/null 2>&1 || fallito "the uninstall left its registry entry"
passo "uninstalled under Wine, nothing left; done"
