# shellcheck shell=bash
# Sourced by the scripts that install what they need from Debian's packages:
#   install_packages PACKAGE...
# installs those of the packages that are not installed yet, and nothing
# when all are, so a script that calls it runs again quickly. The package
# lists are read afresh (apt-get update) once per script, before the first
# install, since apt may have none or stale ones; sudo is used when not root.

vantrel_package_lists_read=

install_packages() {
  local package missing=() as_root=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "$(basename "$0"): run as root, or install sudo" >&2; return 1; }
    as_root=(sudo)
  fi
  if [ -z "$vantrel_package_lists_read" ]; then
    "${as_root[@]}" apt-get update -qq
    vantrel_package_lists_read=yes
  fi
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
