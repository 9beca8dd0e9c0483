#!/usr/bin/env bash
# Builds the Debian package from the sources as scripts/package does,
# checks what it holds and needs and runs lintian on it, installs it with
# apt-get, runs the installed programs through the tests of the real
# executable and starts vantrel from its menu entry, and removes it again,
# checking that nothing is left behind. It changes the machine's installed packages while it
# runs, so it needs root, and leaves alone a machine that has Vantrel
# installed already.
#   package_test.sh SOURCE_DIR INSTALLED_PROGRAM_TEST...
# Each INSTALLED_PROGRAM_TEST is app_test built for one of the programs as
# installed in /usr/bin.
set -euo pipefail
source_dir=$1
shift
installed_tests=("$@")
skip=77

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit $skip; }
if dpkg-query -W -f='${Status}' vantrel 2>/dev/null | grep -q installed; then
  echo "skipped: a vantrel package is installed already, and is left as it is"
  exit $skip
fi

work=$(mktemp -d)
installed=
launched=
cleanup() {
  [ -n "$launched" ] && kill "$launched" 2>/dev/null
  [ -n "$installed" ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vantrel >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package: $*"; exit 1; }

# The program tests' deadline for a window, read from their fixture.
start_seconds=$(sed -n 's/^inline constexpr double startSeconds = \([0-9]*\);$/\1/p' \
  "$source_dir/tests/support/program_fixture.h")
[ -n "$start_seconds" ] || fail "no startSeconds in program_fixture.h"

"$source_dir/scripts/package" "$work/build" >/dev/null
deb=$(ls "$work/build"/vantrel_*_amd64.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

# The page's folder for a static host: the page as built, the index that
# opens it, the licence, and nothing else.
web_zip=$work/build/vantrel-web.zip
[ -f "$web_zip" ] || fail "no vantrel-web.zip beside the package"
web_files=$(unzip -Z1 "$web_zip" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')
[ "$web_files" = "vantrel-web/LICENSE.txt vantrel-web/index.html vantrel-web/vantrel.html " ] ||
  fail "vantrel-web.zip holds $web_files"
unzip -q "$web_zip" -d "$work/web"
cmp -s "$work/web/vantrel-web/vantrel.html" "$work/build/vantrel.html" ||
  fail "vantrel-web.zip's page is not the page built"
grep -q "location.replace('vantrel.html' + location.hash)" "$work/web/vantrel-web/index.html" ||
  fail "vantrel-web.zip's index.html does not open the page with its link"
echo "package: vantrel-web.zip holds $web_files"

# What it needs, worked out from the binaries.
info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
echo "package: depends on $depends"
for library in libc6 libglut libglu libopengl0; do
  grep -q "$library" <<<"$depends" || fail "does not depend on $library"
done

# What it holds.
contents=$(dpkg-deb --contents "$deb" | awk '{ sub(/ -> .*/, ""); print $NF }')
for file in ./usr/bin/vantrel ./usr/bin/vantrel-glsl ./usr/bin/vantrel-core \
  ./usr/share/man/man6/vantrel.6.gz ./usr/share/man/man6/vantrel-glsl.6.gz \
  ./usr/share/man/man6/vantrel-core.6.gz ./usr/share/applications/vantrel.desktop \
  ./usr/share/icons/hicolor/48x48/apps/vantrel.png ./usr/share/doc/vantrel/README.md \
  ./usr/share/doc/vantrel/copyright ./usr/share/doc/vantrel/changelog.gz; do
  grep -qx "$file" <<<"$contents" || fail "holds no $file"
done
dpkg-deb --extract "$deb" "$work/tree"
warnings=$(man --warnings -l "$work/tree/usr/share/man/man6/vantrel.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has warnings: $warnings"
# Every program it puts in /usr/bin has a page of that name whose NAME line
# names it, as whatis and apropos read it (lexgrog reads it as they do).
while read -r program; do
  page=$work/tree/usr/share/man/man6/$program.6.gz
  [ -e "$page" ] || fail "no man page for $program"
  lexgrog "$page" | grep -qF ": \"$program - " ||
    fail "the man page of $program does not name it: $(lexgrog "$page")"
done < <(sed -n 's|^\./usr/bin/\(.\)|\1|p' <<<"$contents")
desktop-file-validate "$work/tree/usr/share/applications/vantrel.desktop" ||
  fail "the desktop entry does not validate"

# The copyright names the holder and year of LICENSE, and holds its licence
# word for word: the text of its License paragraph, out of Debian's form
# (a space before each line, " ." for an empty one).
copyright=$work/tree/usr/share/doc/vantrel/copyright
holder=$(sed -n '1s/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright does not name \"$holder\" as LICENSE does"
licence=$(awk '/^License: Zlib$/ { inside = 1; next }
               inside && !/^ / { inside = 0 }
               inside { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' "$copyright")
[ "$licence" = "$(tail -n +3 "$source_dir/LICENSE")" ] ||
  fail "the copyright's zlib licence is not the text of LICENSE"

# Debian's own checks of a package: a man page under the wrong section, a
# menu entry whose command the package does not hold, and many more. Every
# finding fails, down to the pedantic ones; packaging/lintian-overrides
# says why each it silences is right for Vantrel.
lintian --allow-root --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian finds: $(grep -v '^N:' "$work/lintian.log")"
echo "package: lintian finds nothing$(grep -c '^vantrel:' \
  "$work/tree/usr/share/lintian/overrides/vantrel" | sed 's/^/ but the /; s/$/ overrides/')"

# Installed from the file, its dependencies from Debian's packages.
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null ||
  fail "apt-get could not install it"
[ -x /usr/bin/vantrel ] || fail "no /usr/bin/vantrel after installing"
for installed_test in "${installed_tests[@]}"; do
  "$installed_test" --gtest_brief=1 \
    --gtest_filter='Program.PrintsTheUsage*:CommandLines/IgnoredArguments.*' ||
    fail "an installed program failed its tests ($(basename "$installed_test"))"
done

# Started as a desktop's menu starts it: gio reads the installed entry and
# runs its Exec line, looked up on the PATH, and the program's window comes
# up; Escape ends it. The program is not this script's child, and its window
# names no process: it is told by a mark in the environment it inherits.
mark=VANTREL_STARTED_BY_PACKAGE_TEST=$$
env "$mark" gio launch /usr/share/applications/vantrel.desktop >"$work/launch.log" 2>&1 ||
  fail "its desktop entry did not start: $(cat "$work/launch.log")"
find_launched() {
  local environ process
  for environ in $(grep -lzx "$mark" /proc/[0-9]*/environ 2>/dev/null || true); do
    process=$(basename "$(dirname "$environ")")
    if [ "$(readlink "/proc/$process/exe")" = /usr/bin/vantrel ]; then launched=$process; fi
  done
}
window=
deadline=$((SECONDS + start_seconds))
while [ "$SECONDS" -lt "$deadline" ]; do
  find_launched
  window=$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
find_launched
[ -n "$window" ] ||
  fail "started from its desktop entry, no viewable window titled \"Vantrel\" within $start_seconds s"
[ -n "$launched" ] || fail "the window that came up is not that of /usr/bin/vantrel, started from its entry"
xdotool windowfocus --sync "$window" key Escape
deadline=$((SECONDS + start_seconds))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$launched" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$launched" 2>/dev/null && fail "started from its desktop entry, it did not end on Escape"
launched=
echo "package: started from its desktop entry, its window came up, and Escape ended it"

# Removed, it leaves none of its files behind.
files=$(dpkg -L vantrel)
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vantrel >/dev/null
installed=
left=$(while read -r file; do [ -f "$file" ] && echo "$file"; done <<<"$files" || true)
[ -z "$left" ] || fail "left behind: $left"
echo "package: installed, ran, and removed without a trace"
