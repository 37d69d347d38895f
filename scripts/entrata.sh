# shellcheck shell=bash
# Sourced by the checks that start the installed program as its desktop entry says
# (package-check.sh, tests/artifacts/check_install.sh and check_deb.sh): the entry's keys
# as a desktop reads them.
#   leggi_entrata FILE   sets exec_key, icon_key and path_key, each the first of its name in
#                        the [Desktop Entry] group, and comando, the words of Exec; all empty,
#                        and status 1, if there is no such file

# chiave_entrata FILE KEY: that key's value in the [Desktop Entry] group.
chiave_entrata() { sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1" | head -n1; }

# shellcheck disable=SC2034 # the variables are for the script that sources this
leggi_entrata() {
  exec_key='' icon_key='' path_key='' comando=()
  [ -f "$1" ] || return 1
  exec_key=$(chiave_entrata "$1" Exec)
  icon_key=$(chiave_entrata "$1" Icon)
  path_key=$(chiave_entrata "$1" Path)
  # The command as the desktop splits it: the entry uses no quoting and no field codes.
  read -r -a comando <<<"$exec_key"
}
