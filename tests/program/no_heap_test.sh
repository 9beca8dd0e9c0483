#!/usr/bin/env bash
# The program keeps no heap: none of its object files refers to an
# allocation function. Prints what it finds.
#   no_heap_test.sh PROGRAM_ARCHIVE_OR_OBJECT...
set -euo pipefail
symbols=$(nm --undefined-only --demangle "$@")
found=$(printf '%s\n' "$symbols" |
        grep -E ' (malloc|calloc|realloc|free|aligned_alloc|posix_memalign|strdup|operator new|operator delete)\b' || true)
if [ -n "$found" ]; then
  echo "allocation functions used by the program:"
  echo "$found"
  exit 1
fi
echo "no allocation function in $(basename -a "$@" | tr '\n' ' ')"
