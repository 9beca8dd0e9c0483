#!/usr/bin/env bash
# Builds the Debian package from the sources, checks what it holds and
# needs, installs it with apt-get, runs the installed program through the
# tests of the real executable, and removes it again, checking that nothing
# is left behind. It changes the machine's installed packages while it
# runs, so it needs root, and leaves alone a machine that has Vantrel
# installed already.
#   package_test.sh SOURCE_DIR INSTALLED_PROGRAM_TEST
set -euo pipefail
source_dir=$1
installed_test=$2
skip=77

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit $skip; }
if dpkg-query -W -f='${Status}' vantrel 2>/dev/null | grep -q installed; then
  echo "skipped: a vantrel package is installed already, and is left as it is"
  exit $skip
fi

work=$(mktemp -d)
installed=
cleanup() {
  [ -n "$installed" ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vantrel >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package: $*"; exit 1; }

cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/build" --parallel "$(nproc)" >/dev/null
(cd "$work/build" && cpack -G DEB >/dev/null)
deb=$(ls "$work/build"/vantrel_*_amd64.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

# What it needs, worked out from the binaries.
info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
echo "package: depends on $depends"
for library in libc6 libglut libglu libopengl0; do
  grep -q "$library" <<<"$depends" || fail "does not depend on $library"
done

# What it holds.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for file in ./usr/bin/vantrel ./usr/bin/vantrel-glsl ./usr/share/man/man6/vantrel.6 \
  ./usr/share/applications/vantrel.desktop ./usr/share/doc/vantrel/README.md; do
  grep -qx "$file" <<<"$contents" || fail "holds no $file"
done
dpkg-deb --extract "$deb" "$work/tree"
warnings=$(man --warnings -l "$work/tree/usr/share/man/man6/vantrel.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has warnings: $warnings"
desktop-file-validate "$work/tree/usr/share/applications/vantrel.desktop" ||
  fail "the desktop entry does not validate"

# Installed from the file, its dependencies from Debian's packages.
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null ||
  fail "apt-get could not install it"
[ -x /usr/bin/vantrel ] || fail "no /usr/bin/vantrel after installing"
"$installed_test" --gtest_brief=1 \
  --gtest_filter='Program.PrintsTheUsage*:CommandLines/IgnoredArguments.*' ||
  fail "the installed program failed its tests"

# Removed, it leaves none of its files behind.
files=$(dpkg -L vantrel)
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vantrel >/dev/null
installed=
left=$(while read -r file; do [ -f "$file" ] && echo "$file"; done <<<"$files" || true)
[ -z "$left" ] || fail "left behind: $left"
echo "package: installed, ran, and removed without a trace"
