#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo with the freedesktop tools, warnings
# included (desktop-file-validate exits 0 on warnings), and checks that they name each other:
# the metainfo's id and launchable match the entry's file name and its Icon key.
#   check_metadata.sh <configured .desktop> <metainfo.xml>
set -uo pipefail
entry=$1
metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$(desktop-file-validate "$entry" 2>&1)
rc=$?
[ $rc -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate (exit $rc): $out"
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "appstreamcli validate (exit $rc): $out"

id=it.stripolo.Stripolo
[ "$(basename "$entry")" = "$id.desktop" ] || fail "the entry is not named $id.desktop"
grep -qx "Icon=$id" "$entry" || fail "the entry's Icon is not $id"
grep -q "^Path=/" "$entry" || fail "the entry's Path is not an absolute folder"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
# AppStream 1.0 (Debian 13) fails a metainfo without one; 0.16 (Debian 12) does not ask.
grep -q '<url type="homepage">https://' "$metainfo" || fail "the metainfo has no https homepage"
grep -q '<release version="2.0" date="2026-' "$metainfo" || fail "no release 2.0 of 2026"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "desktop entry and metainfo valid and consistent ($id)"
