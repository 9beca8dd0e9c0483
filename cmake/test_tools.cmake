# What the tests and benchmarks need beyond the programs' own build: they
# drive real windows on X11, on a virtual display, with the test set-up of
# Linux that scripts/setup installs. Sets vantrel_tests_missing to what is
# not there, each with the Debian package that brings it; empty where all is.
set(vantrel_tests_missing "")
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(vantrel_tests_missing "Linux")
  return()
endif()
find_package(GTest QUIET)
find_package(PNG QUIET)
find_package(X11 QUIET)
find_program(VANTREL_XVFB Xvfb)
find_program(VANTREL_XDOTOOL xdotool)
find_program(VANTREL_VALGRIND valgrind)
find_program(VANTREL_GLSLANG_VALIDATOR glslangValidator)
find_program(VANTREL_C_COMPILER NAMES cc gcc)
find_program(VANTREL_NODE NAMES nodejs node)
find_file(VANTREL_GLXTRACE glxtrace.so PATH_SUFFIXES apitrace/wrappers
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
# FOUND=WHAT=PACKAGE
foreach(need GTest_FOUND=GoogleTest=libgtest-dev PNG_FOUND=libpng=libpng-dev
             X11_FOUND=Xlib=libx11-dev glm_FOUND=GLM=libglm-dev VANTREL_XVFB=Xvfb=xvfb
             VANTREL_XDOTOOL=xdotool=xdotool VANTREL_VALGRIND=valgrind=valgrind
             VANTREL_GLXTRACE=apitrace=apitrace
             VANTREL_GLSLANG_VALIDATOR=glslangValidator=glslang-tools
             VANTREL_C_COMPILER=a\ C\ compiler=gcc VANTREL_NODE=Node.js=nodejs)
  string(REPLACE "=" ";" need "${need}")
  list(GET need 0 found)
  list(GET need 1 what)
  list(GET need 2 package)
  if(NOT ${found})
    list(APPEND vantrel_tests_missing "${what} (${package})")
  endif()
endforeach()
