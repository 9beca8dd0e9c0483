#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck on the current display
# through a session of real key presses that ends with Escape, and fails on
# any memcheck error the suppressions do not name.
#   memcheck_session.sh PROGRAM SUPPRESSIONS
set -euo pipefail
program=$1
suppressions=$2
log=$(mktemp)
trap 'rm -f "$log"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

# --keep-debuginfo: the GL driver is unloaded at exit, and its frames must
# still be named for the suppressions to match them.
valgrind --tool=memcheck --leak-check=full --keep-debuginfo=yes --error-exitcode=99 \
  --suppressions="$suppressions" --log-file="$log" "$program" >/dev/null &
pid=$!

window=$(timeout 120 xdotool search --sync --name '^Vantrel$' | head -n 1)
# Every key of the program, the arrows among them, then Escape.
timeout 300 xdotool windowfocus --sync "$window" key --delay 150 \
  w c s 1 2 3 h M M m R r Left Right Up Down Home F1 x h w c s 1 2 3 Escape
status=0
wait "$pid" || status=$?
pid=

errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable' "$log" |
  sed 's/^==[0-9]*== */memcheck: /'
if [ "$status" -ne 1 ] || [ "${errors:-1}" -ne 0 ]; then
  echo "the program ended with status $status (1 expected), memcheck errors: ${errors:-unknown}"
  cat "$log"
  exit 1
fi
echo "memcheck: no errors; the program ended with status 1 after Escape"
