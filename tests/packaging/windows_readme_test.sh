#!/usr/bin/env bash
# A text of the zip (README.txt, the licences) is the text of its source
# (packaging/README-windows.txt, LICENSE, ...) with Windows line ends, CR LF
# on every line, which Notepad before Windows 10 needs to show it as lines.
#   windows_readme_test.sh UNPACKED_TEXT.txt SOURCE_TEXT
set -euo pipefail
readme=$1
source=$2
name=$(basename "$readme")
[ -f "$readme" ] || { echo "no $name in the unpacked zip"; exit 1; }
lines=$(wc -l <"$readme")
with_cr=$(grep -c $'\r$' "$readme" || true)
if [ "$lines" -eq 0 ] || [ "$with_cr" -ne "$lines" ] || [ -n "$(tail -c 1 "$readme" | tr -d '\n')" ]; then
  echo "$name: $with_cr of its $lines lines end in CR LF"
  exit 1
fi
tr -d '\r' <"$readme" | cmp -s - "$source" ||
  { echo "$name is not the text of $(basename "$source")"; exit 1; }
echo "$name: the text of $(basename "$source"), all $lines lines ending in CR LF"
