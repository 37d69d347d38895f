#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those missing.
# Quick when everything is there: no apt-get runs then.
set -euo pipefail

packages=(
  # build
  cmake g++ ninja-build qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev
  libxcb1-dev  # the window frame asked of the window manager
  libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2
  # Qt's own texts in Italian, loaded at run time
  qt6-translations-l10n
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # help file, desktop metadata, Windows resource check
  fp-utils libchm-bin xdg-utils desktop-file-utils appstream
  binutils-mingw-w64-x86-64 cpp
  # real-window tests and screenshots
  xvfb xauth x11-utils xdotool imagemagick
  openbox  # a window manager, for the windows' frames
  # formatting check, Debian package
  clang-format dpkg-dev
  # start-up benchmark: instruction counts (callgrind) and its client-request header
  valgrind
)
if [ "${1:-}" = "--run-only" ]; then
  packages=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev libxcb1-dev
            fonts-dejavu-core fonts-liberation2 fp-utils xdg-utils
            qt6-translations-l10n)  # Qt's own texts in Italian
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
