#!/usr/bin/env bash
# The unpacked zip holds the files its README.txt lists under "The folder
# holds:", each of them and nothing else: what the reader is told is there
# is what ships.
#   windows_zip_contents_test.sh UNPACKED_ZIP_DIR SOURCE_README.txt
set -euo pipefail
dir=$1
readme=$2
listed=$(awk '/^The folder holds:$/ { inside = 1; next }
              inside && /^  [^ ]/ { print $1; next }
              inside { inside = 0 }' "$readme" | sort)
[ -n "$listed" ] || { echo "$(basename "$readme") lists no files under \"The folder holds:\""; exit 1; }
words() { tr '\n' ' ' <<<"$1" | sed 's/ $//'; }
shipped=$(cd "$dir" && find . -mindepth 1 -printf '%P\n' | sort)
missing=$(comm -23 <(echo "$listed") <(echo "$shipped"))
unlisted=$(comm -13 <(echo "$listed") <(echo "$shipped"))
if [ -n "$missing" ] || [ -n "$unlisted" ]; then
  [ -z "$missing" ] || echo "listed in $(basename "$readme"), not in the zip: $(words "$missing")"
  [ -z "$unlisted" ] || echo "in the zip, not listed in $(basename "$readme"): $(words "$unlisted")"
  exit 1
fi
echo "the zip holds the $(wc -l <<<"$listed") files its README.txt lists: $(words "$listed")"
