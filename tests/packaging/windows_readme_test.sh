#!/usr/bin/env bash
# The zip's README.txt is the text of packaging/README-windows.txt with
# Windows line ends, CR LF on every line, which Notepad before Windows 10
# needs to show it as lines.
#   windows_readme_test.sh UNPACKED_README.txt SOURCE_README.txt
set -euo pipefail
readme=$1
source=$2
[ -f "$readme" ] || { echo "no README.txt in the unpacked zip"; exit 1; }
lines=$(wc -l <"$readme")
with_cr=$(grep -c $'\r$' "$readme" || true)
if [ "$lines" -eq 0 ] || [ "$with_cr" -ne "$lines" ] || [ -n "$(tail -c 1 "$readme" | tr -d '\n')" ]; then
  echo "README.txt: $with_cr of its $lines lines end in CR LF"
  exit 1
fi
tr -d '\r' <"$readme" | cmp -s - "$source" ||
  { echo "README.txt is not the text of $(basename "$source")"; exit 1; }
echo "README.txt: the text of $(basename "$source"), all $lines lines ending in CR LF"
