#!/usr/bin/env bash
# Runs a Windows program under Wine, in the Wine prefix WINEPREFIX names
# (scripts/build-windows makes one), with Wine's own messages off.
#   WINEPREFIX=DIR run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
# The program finds only the DLLs beside it and Wine's own: WINEPATH, which
# would add folders to Wine's search (MinGW's, say), is left out, and a
# prefix whose own PATH names a MinGW folder is refused.
set -euo pipefail
: "${WINEPREFIX:?run_under_wine.sh: WINEPREFIX must name the Wine prefix}"
if grep -i '^"PATH"=.*mingw' "$WINEPREFIX/system.reg" >/dev/null 2>&1; then
  echo "run_under_wine.sh: the Wine prefix's PATH names a MinGW folder" >&2
  exit 1
fi
unset WINEPATH
WINEDEBUG=-all exec /usr/lib/wine/wine64 "$@"
