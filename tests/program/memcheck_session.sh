#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck on the current display
# through a session of real key presses that ends with Escape, and fails on
# any memcheck error the suppressions do not name.
#   memcheck_session.sh PROGRAM SUPPRESSIONS
# The program runs from a copy in a new temporary folder, at a path like the
# ones a fresh clone gets: what the loader reports can depend on the length
# of the program's path, and the verdict must not.
set -euo pipefail
suppressions=$2
place=$(mktemp -d)
mkdir -p "$place/clone/build"
program=$place/clone/build/vantrel
cp "$1" "$program"
log=$place/memcheck.log
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$place"' EXIT

fail() {
  echo "memcheck session: $*"
  [ -s "$log" ] && cat "$log"
  exit 1
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
before=$(visible_windows)

# --keep-debuginfo: the GL driver is unloaded at exit, and its frames must
# still be named for the suppressions to match them.
valgrind --tool=memcheck --leak-check=full --keep-debuginfo=yes --error-exitcode=99 \
  --suppressions="$suppressions" --log-file="$log" "$program" >/dev/null &
pid=$!

# Keys go only to a viewable window: focusing one that is merely mapped is an
# X error. Stop waiting as soon as it is plain that the window will not come.
window=
for ((tenths = 0; tenths < 3000; ++tenths)); do
  for shown in $(comm -13 <(echo "$before") <(visible_windows)); do
    title=$(xdotool getwindowname "$shown" 2>/dev/null) || continue
    [ "$title" = Vantrel ] && { window=$shown; break 2; }
    fail "the program put up a window titled \"$title\", not \"Vantrel\""
  done
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no viewable window titled \"Vantrel\" within 300 s"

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
  fail "the program ended with status $status (1 expected), memcheck errors: ${errors:-unknown}"
fi
echo "memcheck: no errors; the program ended with status 1 after Escape"
