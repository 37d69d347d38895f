#!/usr/bin/env bash
# Compiles the Windows resource script with the MinGW resource compiler, decompiles the
# result and checks the program's identity as Windows will read it: the icon group
# MAINICON with one 32 x 32 image of 24 bits per pixel, the fixed part of the version
# record (read from the compiled bytes), the string table "041004E4" with its keys in
# order and the translation 0x0410 / 1252, all resources in Italian.
#   check_rc.sh <stripolo.rc>    (the icon file lies beside the script)
set -uo pipefail
rc=$1
windres=$(command -v x86_64-w64-mingw32-windres || command -v i686-w64-mingw32-windres)
[ -n "$windres" ] || { echo "SKIP: no MinGW windres (binutils-mingw-w64-x86-64)"; exit 77; }
command -v cpp >/dev/null || { echo "SKIP: no C preprocessor (cpp)"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$windres" --preprocessor=cpp -i "$rc" -O res -o "$tmp/stripolo.res"; then
  echo "FAIL: $windres could not compile $rc"
  exit 1
fi
"$windres" -J res -O rc -i "$tmp/stripolo.res" -o "$tmp/back.rc" || { echo "FAIL: cannot decompile"; exit 1; }
back=$(cat "$tmp/back.rc")

# Every resource in Italian: the decompiler writes LANGUAGE only where it changes.
languages=$(grep -E '^LANGUAGE' <<<"$back" | sort -u)
[ "$languages" = "LANGUAGE 16, 1" ] || fail "resource languages are '$languages', not only 'LANGUAGE 16, 1'"

# The icon group and its one image.
grep -q '^"MAINICON" 14 /\* RT_GROUP_ICON \*/' <<<"$back" || fail "no icon group named MAINICON"
grep -q 'Has 1 elements' <<<"$back" || fail "the icon group does not hold exactly one image"
grep -qF '"\040\040\000\000", 1, 24,' <<<"$back" || fail "the icon group's image is not 32 x 32 at 24 bits"
[ "$(grep -c 'RT_ICON \*/' <<<"$back")" -eq 1 ] || fail "not exactly one icon image"
# The image's bitmap header: size 40, width 32, height 64 (colours and mask), 1 plane, 24 bits.
header=$(sed -n '/RT_ICON \*\//,/END/p' <<<"$back" | sed -n 3p | tr -d ' ' | cut -d, -f1-4)
[ "$header" = "0x28L,0x20L,0x40L,0x180001L" ] || fail "icon image header is '$header'"

# The fixed part of the version record, read from the compiled resource: after the
# signature 0xFEEF04BD come the structure version and eleven fields.
mapfile -t words < <(od -An -tx4 -v "$tmp/stripolo.res" | tr -s ' ' '\n' | sed '/^$/d')
at=-1
for i in "${!words[@]}"; do
  if [ "${words[$i]}" = feef04bd ]; then at=$i; break; fi
done
if [ "$at" -lt 0 ]; then
  fail "no fixed version information in the compiled resource"
else
  names=(FileVersionMS FileVersionLS ProductVersionMS ProductVersionLS FileFlagsMask FileFlags
         FileOS FileType FileSubtype FileDateMS FileDateLS)
  expected=(00020000 00000000 00020000 00000000 0000003f 00000000 00000004 00000001 00000000
            00000000 00000000)
  for k in "${!names[@]}"; do
    got=${words[$((at + 2 + k))]:-missing}
    [ "$got" = "${expected[$k]}" ] || fail "${names[$k]} is 0x$got, not 0x${expected[$k]}"
  done
fi

# The string table, keys and values in this order, and nothing else in it.
expected_strings=$(cat <<'END'
VALUE "CompanyName", "Gli autori di Stripolo"
VALUE "FileDescription", "Stripolini"
VALUE "FileVersion", "2.0.0.0"
VALUE "InternalName", "Stripolini"
VALUE "LegalCopyright", "Copyright (C) 2026 Gli autori di Stripolo"
VALUE "LegalTrademarks", ""
VALUE "OriginalFilename", "Stripo20"
VALUE "ProductName", "Stripolini"
VALUE "ProductVersion", "2.0.0.0"
VALUE "Comments", ""
END
)
grep -q 'BLOCK "041004E4"' <<<"$back" || fail "no string table \"041004E4\""
strings=$(sed -n '/BLOCK "041004E4"/,/END/p' <<<"$back" | grep 'VALUE' | sed 's/^[[:space:]]*//')
if [ "$strings" != "$expected_strings" ]; then
  fail "the string table reads back as:"
  echo "$strings"
fi
grep -q 'VALUE "Translation", 0x410, 1252$' <<<"$back" || fail "the translation is not 0x0410, 1252"
[ "$(grep -c 'VERSIONINFO' <<<"$back")" -eq 1 ] && grep -q '^1 VERSIONINFO' <<<"$back" ||
  fail "not exactly one version record, number 1"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed for $rc"
  exit 1
fi
echo "$rc: icon MAINICON 32x32x24, version 2.0.0.0, string table 041004E4 in Italian / 1252"
