#!/usr/bin/env bash
# Installs the Debian packages that are missing (Debian 12 or 13), quietly: one line says what is being
# installed; apt's own output goes to a log file, whose path is printed if it fails.
# Quick when everything is there: no apt-get runs then. As root, or through sudo.
#
#   scripts/deps.sh             what the build, the tests and the benchmarks need
#   scripts/deps.sh --run-only  what building and running the program alone needs
#   scripts/deps.sh --package   that, and what making its Debian package needs
#   scripts/deps.sh --windows   what scripts/windows.sh needs besides
set -euo pipefail

# The few names that differ between the releases. Liberation 2 is fonts-liberation2 on
# Debian 12 and fonts-liberation (1:2.x) on 13, where fonts-liberation2 is only a
# transitional package.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
case "$release" in
  12) liberation=fonts-liberation2 ;;
  *) liberation=fonts-liberation ;;  # 13, and later releases on the same names
esac

# Building and running the program. One group a line, each with what it is for.
run_packages=(
  cmake g++ ninja-build                 # the build
  qt6-base-dev                          # Qt Widgets
  libjpeg62-turbo-dev                   # the about box's photograph
  libxcb1-dev                           # the window frame asked of the window manager
  libchm-dev                            # the help window reads the help file with chmlib
  fp-utils                              # chmcmd compiles the help file
  "$liberation" fonts-dejavu-core     # the face the windows are laid out for; Qt's default
  qt6-translations-l10n                 # Qt's own texts (context menus, buttons) in Italian
  xdg-utils                             # xdg-open, which the help command may use
)
# The Debian package's library dependencies: dpkg-shlibdeps, which runs file.
package_packages=(dpkg-dev file)
# Everything the tests and the benchmarks need besides.
test_packages=(
  libgtest-dev libbenchmark-dev         # unit tests, benchmarks
  clang libclang-rt-dev                 # sanitizers and fuzzing
  libchm-bin                            # reading the built help file back
  desktop-file-utils appstream          # checking the desktop entry and the metainfo
  binutils-mingw-w64-x86-64 cpp         # checking the Windows resource script
  xvfb xauth x11-utils xdotool imagemagick  # real-window tests and screenshots
  openbox                               # a window manager, for the windows' frames
  clang-format                          # the formatting check
  "${package_packages[@]}" lintian      # the Debian package: shlibdeps (needs file), lintian
  fonts-urw-base35 fonts-noto-core      # the windows with other fonts only
  # the screen-reader session: Orca on a private session, its speech captured
  python3 dbus-daemon at-spi2-core speech-dispatcher speech-dispatcher-audio-plugins
  orca python3-gi gir1.2-atspi-2.0 gir1.2-glib-2.0 python3-speechd
  valgrind                              # the start-up benchmark's instruction counts
  strace                                # that a help page opens no file but the help file
)

# The Windows build (scripts/windows.sh) besides the program's own build.
windows_packages=(
  g++-mingw-w64-x86-64-posix nasm       # the cross compilers (POSIX threads), libjpeg-turbo's SIMD
  binutils-mingw-w64-x86-64             # windres, for the version record and the icon
  dpkg-dev                              # apt-get source unpacks Qt, libjpeg-turbo and chmlib
  googletest                            # GoogleTest's sources, built for Windows
  wine64                                # the Windows tests and the installer's try
  nsis zip                              # the installer and the zip
  xvfb xauth x11-utils xdotool imagemagick  # the real-window run under Wine, its screenshots
)

case "${1:-}" in
  --run-only) packages=("${run_packages[@]}") ;;
  --package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  --windows) packages=("${run_packages[@]}" "${windows_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [--run-only | --package | --windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "deps.sh: ${missing[*]} must be installed, as root or with sudo (not found)" >&2
    exit 1
  }
  sudo=(sudo)
fi
log=$(mktemp "${TMPDIR:-/tmp}/stripolo-apt.XXXXXX.log")
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

# shellcheck source=scripts/archivio.sh
. "$(dirname "${BASH_SOURCE[0]}")/archivio.sh"
# An archive that cannot be reached leaves apt-get update with a warning only: the install
# that follows then fails to find or fetch the packages, and says why in the log.
"${apt[@]}" update >"$log" 2>&1 || apt_fallito deps.sh "apt-get update" "$log"
"${apt[@]}" install -y "${missing[@]}" >>"$log" 2>&1 || apt_fallito deps.sh "apt-get install" "$log"
rm -f "$log"
