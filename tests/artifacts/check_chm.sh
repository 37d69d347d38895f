#!/usr/bin/env bash
# Checks the compiled help file against its sources: it opens (enum_chmLib lists every
# page, the contents, the index and the tables a viewer needs), every page reads back
# byte for byte (extract_chmLib), each page declares its code page and holds only ASCII
# (accents as entities), and every link of the pages, the contents and the index leads to
# a page of the file and to an anchor that exists there.
#   check_chm.sh <stripo20.chm> <help source folder> [folder the help was compiled in]
# enum_chmLib and extract_chmLib exit 0 even on a damaged file: only the listing and the
# extracted bytes are trusted.
set -uo pipefail
chm=$1
src=$2
drawn=${3:-}
# What went into the help file: the page as the build wrote it (its shared head filled in,
# the picture the build draws), else its source.
source_of() { if [ -n "$drawn" ] && [ -f "$drawn/$1" ]; then echo "$drawn/$1"; else echo "$src/$1"; fi; }
for tool in enum_chmLib extract_chmLib; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed (libchm-bin)"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -s "$chm" ] || { echo "FAIL: $chm is missing or empty"; exit 1; }

# The sources: the project file's [FILES] section, plus the contents and the index.
mapfile -t files < <(sed -n '/^\[FILES\]/,/^\[/{/^\[/d;/^[[:space:]]*$/d;s/\r$//;p}' "$src/stripo20.hhp")
[ ${#files[@]} -gt 0 ] || fail "no [FILES] in stripo20.hhp"
files+=(stripo20.hhc stripo20.hhk)

listing=$(enum_chmLib "$chm") || fail "enum_chmLib exited $?"
for f in "${files[@]}"; do
  size=$(stat -c %s "$(source_of "$f")")
  if ! grep -qP "^\s*\d+\s+\d+\s+${size}\s+normal file\s+/\Q${f}\E$" <<<"$listing"; then
    fail "$f ($size bytes) is not listed as a file of the CHM"
  fi
done
# shellcheck disable=SC2016 # $WWKeywordLinks is the name of a folder in the file
for f in '#SYSTEM' '#TOPICS' '#URLSTR' '#URLTBL' '#STRINGS' '#WINDOWS' '$WWKeywordLinks/BTree'; do
  grep -qP "\s/\Q${f}\E$" <<<"$listing" || fail "the CHM has no /$f"
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
extract_chmLib "$chm" "$out" >/dev/null || fail "extract_chmLib exited $?"
for f in "${files[@]}"; do
  cmp -s "$(source_of "$f")" "$out/$f" || fail "$f does not read back as its source"
done

grep -qa 'Guida di Stripolo' "$out/#SYSTEM" || fail "#SYSTEM holds no title"
grep -qa 'index.html' "$out/#SYSTEM" || fail "#SYSTEM names no default topic index.html"

for f in "${files[@]}"; do
  case "$f" in *.html | *.hhc | *.hhk) ;; *) continue ;; esac
  grep -qai 'charset=windows-1252' "$out/$f" || fail "$f declares no charset=windows-1252"
  if LC_ALL=C grep -qP '[^\x09\x0a\x0d\x20-\x7e]' "$out/$f"; then
    fail "$f holds bytes outside printable ASCII: write accents as entities"
  fi
  case "$f" in *.html) grep -qai '<title>[^<]' "$out/$f" || fail "$f has no title" ;; esac

  # Links: href="..." in the pages, <param name="Local" value="..."> in contents and index.
  mapfile -t links < <(grep -aoiP '(href="|name="Local"\s+value=")\K[^"]+' "$out/$f")
  for link in "${links[@]}"; do
    case "$link" in http:* | https:* | mailto:*) continue ;; esac
    target=${link%%#*}
    [ -n "$target" ] || target=$f
    if [ ! -f "$out/$target" ]; then
      fail "$f links to $link, which is not in the CHM"
    elif [[ $link == *#* ]]; then
      anchor=${link#*#}
      grep -qaP "(id|name)=\"\Q${anchor}\E\"" "$out/$target" || fail "$f links to $link: no such anchor"
    fi
  done
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed for $chm"
  exit 1
fi
echo "stripo20.chm: ${#files[@]} files read back, links and anchors resolved"
