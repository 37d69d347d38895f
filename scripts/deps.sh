#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those missing.
# Quick when everything is there: no apt-get runs then.
set -euo pipefail

packages=(
  # build
  cmake g++ ninja-build qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev
  libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # help file, desktop metadata, Windows resource check
  fp-utils libchm-bin xdg-utils desktop-file-utils appstream
  binutils-mingw-w64-x86-64 cpp
  # real-window tests and screenshots
  xvfb xauth x11-utils xdotool imagemagick
  # formatting check, Debian package, start-up benchmark
  clang-format dpkg-dev hyperfine time
  # the screen-reader session: Orca on a private session, its speech captured
  python3 dbus-daemon at-spi2-core openbox speech-dispatcher speech-dispatcher-audio-plugins
  orca python3-gi gir1.2-atspi-2.0 gir1.2-glib-2.0 python3-speechd
)
if [ "${1:-}" = "--run-only" ]; then
  packages=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev
            fonts-dejavu-core fonts-liberation2 fp-utils xdg-utils)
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
