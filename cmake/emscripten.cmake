# Vantrel for the web, with Debian's emscripten: its own CMake platform file,
# the one emcmake hands to CMake, so that
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# is all a build takes. scripts/build-web runs it.
set(VANTREL_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
include(${VANTREL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript tools load acorn, which Debian keeps in /usr/share/nodejs;
# a node from elsewhere does not look there, and every optimised link fails.
# Every compile and link is run with it in NODE_PATH.
set(vantrel_node_path ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${vantrel_node_path})
set(CMAKE_CXX_LINKER_LAUNCHER ${vantrel_node_path})
set(ENV{NODE_PATH} /usr/share/nodejs)
