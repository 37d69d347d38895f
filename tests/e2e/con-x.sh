#!/usr/bin/env bash
# Runs a command with an X server of its own on a free display, which ends with it.
#   tests/e2e/con-x.sh COMMAND [ARGUMENTS]...
set -uo pipefail
# shellcheck source=tests/e2e/finestre.sh
. "$(dirname "$0")/finestre.sh"
cartella=$(mktemp -d)
trap 'ferma_x; rm -rf "$cartella"' EXIT
avvia_x 1280x1024 "$cartella"
"$@"
