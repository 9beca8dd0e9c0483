#!/usr/bin/env bash
# Every DLL that a program of the unpacked zip (vantrel.exe, and each other
# .exe) imports, and that the DLLs it imports import in turn, lies in the
# zip or is one of Windows' own: a Windows user who unpacks the zip needs
# nothing else.
#   windows_dll_closure_test.sh OBJDUMP UNPACKED_ZIP_DIR
set -euo pipefail
objdump=$1
dir=$2

# Windows' own DLLs, in System32 of every 64-bit Windows, and the C
# runtime's (api-ms-win-crt-*, ucrtbase.dll, Windows 10 on) should the
# cross compiler move to it. A short list, not Wine's system32: that holds
# some 700 DLLs, among them redistributables a fresh Windows lacks
# (msvcp140.dll, d3dx9_43.dll, libraries MinGW programs may reach for), so a
# zip that needs one would run under Wine and nowhere else. A DLL goes on
# the list only if Windows itself ships it.
is_windows_dll() {
  case $1 in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | \
      winmm.dll | opengl32.dll | glu32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll)
      return 0 ;;
  esac
  return 1
}
lower() { tr '[:upper:]' '[:lower:]' <<<"$1"; }

[ -f "$dir/vantrel.exe" ] || { echo "no vantrel.exe in the unpacked zip"; exit 1; }
declare -A shipped=()  # the zip's DLLs, by their names in lower case (Windows ignores case)
programs=()
for file in "$dir"/*; do
  name=$(basename "$file")
  [[ $(lower "$name") == *.dll ]] && shipped[$(lower "$name")]=$name
  [[ $(lower "$name") == *.exe ]] && programs+=("$name")
done

# For each program, breadth first from it, each file of the zip read once.
missing=()
for program in "${programs[@]}"; do
  queue=("$program")
  unset seen
  declare -A seen=([$program]=1)
  from_zip=() from_windows=()
  while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    imports=$("$objdump" -p "$dir/$file" | sed -n 's/^[[:space:]]*DLL Name: //p') ||
      { echo "$objdump cannot read $file"; exit 1; }
    for dll in $imports; do
      key=$(lower "$dll")
      if [ -n "${shipped[$key]:-}" ]; then
        if [ -z "${seen[$key]:-}" ]; then
          seen[$key]=1
          queue+=("${shipped[$key]}")
          from_zip+=("${shipped[$key]}")
        fi
      elif is_windows_dll "$key"; then
        [[ " ${from_windows[*]} " == *" $key "* ]] || from_windows+=("$key")
      else
        by=$file
        [ "$file" = "$program" ] || by="$file, which $program needs"
        missing+=("$dll (imported by $by)")
      fi
    done
  done
  echo "$program needs from the zip: ${from_zip[*]:-nothing}"
  echo "  and from Windows: $(printf '%s\n' "${from_windows[@]}" | sort | tr '\n' ' ')"
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "neither in the zip nor Windows' own:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
