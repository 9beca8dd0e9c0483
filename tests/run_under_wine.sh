#!/usr/bin/env bash
# Runs a Windows program of scripts/build-windows under Wine, in the Wine
# prefix beside it, with Wine's own messages off.
#   run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
WINEPREFIX=$(cd "$(dirname "$1")" && pwd)/wine-prefix WINEDEBUG=-all exec /usr/lib/wine/wine64 "$@"
