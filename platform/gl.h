// OpenGL, GLU and GLUT from wherever the platform keeps them: Apple's
// frameworks on macOS, <GL/...> everywhere else. The GLSL twin's OpenGL 2.0
// calls and vantrel-core's 3.3 calls come with them: Apple's gl3.h declares
// them, elsewhere glext.h does.
//
// askForCoreContext() and loadGlCalls() are the platform choices
// vantrel-core makes: the first is called before the window is created, and
// coreContextDisplayMode is added to the display mode; the second once the
// context is there. coreGlslVersion leads each of its shaders.
//
// setToolkitErrorHandler() hands the toolkit's fatal errors to the program,
// where the toolkit lets it (freeglut does; Apple's GLUT and the page's do
// not, and end or report in their own way).
#pragma once

#include <cstdarg>

using ToolkitErrorHandler = void (*)(const char* format, va_list arguments);

#if defined(__APPLE__)
#define GL_SILENCE_DEPRECATION  // Apple deprecates OpenGL, but still runs it
#define GL_DO_NOT_WARN_IF_MULTI_GL_VERSION_HEADERS_INCLUDED
#include <GLUT/glut.h>
#include <OpenGL/gl.h>
#include <OpenGL/gl3.h>
#include <OpenGL/glu.h>
// Apple's GLUT has no context version calls: one display-mode flag asks for
// a 3.2 or later core context, which runs #version 330 shaders. (Untested.)
constexpr unsigned int coreContextDisplayMode = GLUT_3_2_CORE_PROFILE;
inline void askForCoreContext(bool /*debug*/) {}
inline void setToolkitErrorHandler(ToolkitErrorHandler /*handler*/) {}
constexpr const char* coreGlslVersion = "#version 330 core\n";
constexpr bool coreDrawsSharedSidesOnce = false;  // as natively elsewhere
#elif defined(__EMSCRIPTEN__)
// The web page: emscripten's GLUT and GL headers; emscripten carries the
// OpenGL 3.3 calls out with WebGL 2, which the page is linked for
// (web/CMakeLists.txt), so there is no context to ask for. WebGL 2 runs
// GLSL ES 3.00, whose floats need a precision.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <GL/glut.h>
constexpr unsigned int coreContextDisplayMode = 0;
inline void askForCoreContext(bool /*debug*/) {}
inline void setToolkitErrorHandler(ToolkitErrorHandler /*handler*/) {}
// The page's pictures are held to vantrel's within a pixel's reach (a
// browser's rasteriser is not the native one), and there a side two
// polygons share is drawn once: the second drawing, the other way round,
// adds no more than the pixels of its ends, and costs the page as much as
// the first (docs/frame-cost.md).
constexpr bool coreDrawsSharedSidesOnce = true;
constexpr const char* coreGlslVersion = "#version 300 es\nprecision highp float;\n";
#else
#if defined(_WIN32) && defined(VANTREL_LOAD_GL_CALLS)
// Windows' opengl32.dll has OpenGL 1.1 alone: code that calls later OpenGL
// (CMake builds it with VANTREL_LOAD_GL_CALLS) has GLEW look those calls
// up, and GLEW's header goes before GL's own, which it then keeps out.
#include <GL/glew.h>
#define VANTREL_GL_CALLS_FROM_GLEW
#else
#define GL_GLEXT_PROTOTYPES
#endif
// freeglut's header brings in what GL needs first on Windows.
#include <GL/glut.h>
// The context version and profile calls are freeglut's own.
#include <GL/freeglut_ext.h>
// After it, GL's own headers.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
constexpr unsigned int coreContextDisplayMode = 0;
// A context the X server refuses ends the process in Xlib's own words,
// unless this lets the error pass to the toolkit (platform/x11_errors.cpp).
#if defined(_WIN32)
inline void letContextErrorsPass() {}
#else
void letContextErrorsPass();
#endif
// OpenGL 3.3 core: none of the fixed-function calls exist in it. A debug
// context reports every wrong call through glDebugMessageCallback.
inline void askForCoreContext(bool debug) {
    letContextErrorsPass();
    glutInitContextVersion(3, 3);
    glutInitContextProfile(GLUT_CORE_PROFILE);
    glutInitContextFlags(GLUT_FORWARD_COMPATIBLE | (debug ? GLUT_DEBUG : 0));
}
constexpr const char* coreGlslVersion = "#version 330 core\n";
// Natively vantrel-core is held pixel for pixel to vantrel on the same
// renderer, where a line drawn the other way round lights other pixels at
// its ends: every polygon's sides are drawn, as fixed function draws them.
constexpr bool coreDrawsSharedSidesOnce = false;
inline void setToolkitErrorHandler(ToolkitErrorHandler handler) {
    glutInitErrorFunc(handler);
}
#endif

// loadGlCalls(), once the context is current, looks up the calls past
// OpenGL 1.1 where the platform's GL library does not hand them out
// itself; false when they cannot be had.
#if defined(VANTREL_GL_CALLS_FROM_GLEW)
inline bool loadGlCalls() {
    glewExperimental = GL_TRUE;  // every call of the context's version, listed as such or not
    return glewInit() == GLEW_OK;
}
#else
inline bool loadGlCalls() {
    return true;
}
#endif
