#!/usr/bin/env bash
# What vantrel.exe takes from freeglut's DLL: glutInit and glutCreateWindow
# through freeglut's exit hooks (__glutInitWithExit, __glutCreateWindowWithExit,
# which hand the toolkit the program's own exit), the classic GLUT calls, and
# glutInitErrorFunc, through which the toolkit's fatal errors reach the
# program.
#   windows_imports_test.sh OBJDUMP VANTREL_EXE
set -euo pipefail
imports=$("$1" -p "$2" | awk '/DLL Name: libfreeglut.dll/ { inside = 1; next }
                             /DLL Name:/ { inside = 0 }
                             inside && NF == 3 && $3 ~ /^_*glut/ { print $3 }' | sort)
expected=$(printf '%s\n' __glutCreateWindowWithExit __glutInitWithExit glutDisplayFunc \
  glutInitDisplayMode glutInitErrorFunc glutInitWindowPosition glutInitWindowSize glutKeyboardFunc glutMainLoop \
  glutPostRedisplay glutReshapeFunc glutSolidCone glutSolidSphere glutSpecialFunc glutSwapBuffers \
  glutWireSphere | sort)
if [ "$imports" != "$expected" ]; then
  echo "vantrel.exe imports from libfreeglut.dll:"
  echo "$imports"
  echo "expected:"
  echo "$expected"
  exit 1
fi
echo "vantrel.exe imports $(wc -l <<<"$imports") calls from libfreeglut.dll, the exit hooks among them"
