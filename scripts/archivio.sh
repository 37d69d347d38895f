# shellcheck shell=bash
# Sourced by the scripts that install Debian packages with apt-get (deps.sh,
# package-check.sh): why apt-get failed, told from its log. A package archive out of reach
# is the usual cause on a new machine and no fault of the package or the script, so it is
# told apart, by apt's own words for it.
#   apt_fallito SCRIPT WHAT LOG   the log's end, then that the archive cannot be reached or
#                                 else that WHAT failed, on standard error; exits 1
apt_fallito() {
  tail -n 15 "$3" >&2
  if grep -qE 'Could not resolve|Failed to fetch|Temporary failure|Unable to connect|Connection failed|Network is unreachable' "$3"; then
    echo "$1: the Debian package archive cannot be reached (apt's output: $3)" >&2
  else
    echo "$1: $2 failed (apt's output: $3)" >&2
  fi
  exit 1
}
