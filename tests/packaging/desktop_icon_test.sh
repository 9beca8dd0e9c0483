#!/usr/bin/env bash
# The menu entry's icon is one the install puts where a desktop looks for
# it: the Icon= of the installed vantrel.desktop names a file of the icon
# theme's (share/icons/hicolor/SIZE/apps/NAME.png, an image of that size)
# or of share/pixmaps. Installed from the build into a folder of its own.
#   desktop_icon_test.sh BUILD_DIR
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "menu entry: $*"; exit 1; }

cmake --install "$build_dir" --prefix "$work/usr" >/dev/null
entry=$work/usr/share/applications/vantrel.desktop
[ -f "$entry" ] || fail "no share/applications/vantrel.desktop installed"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -n "$icon" ] || fail "names no icon"
[[ $icon != */* && $icon != *.* ]] || fail "Icon=$icon: a theme's name, not a path or a file name"

found=0
for file in "$work"/usr/share/icons/hicolor/*/apps/"$icon".png "$work/usr/share/pixmaps/$icon.png"; do
  [ -f "$file" ] || continue
  found=1
  size=$(basename "$(dirname "$(dirname "$file")")")
  # A PNG's width and height, big-endian, at bytes 16 to 23 of its header.
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$file is not a PNG"
  read -r width height < <(od -An -j16 -N8 -tu1 "$file" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  if [[ $size =~ ^[0-9]+x[0-9]+$ ]]; then
    [ "${width}x${height}" = "$size" ] || fail "$file is ${width}x${height}, not $size"
  fi
  echo "menu entry: Icon=$icon is ${file#"$work"/}, ${width}x${height}"
done
[ "$found" -eq 1 ] || fail "Icon=$icon, and no icon of that name is installed"
