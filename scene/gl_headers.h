// OpenGL, GLU and GLUT from wherever the platform keeps them: Apple's
// frameworks on macOS, <GL/...> everywhere else. The GLSL twin's OpenGL 2.0
// calls come with them: Apple's gl.h declares them, elsewhere glext.h does.
#pragma once

#if defined(__APPLE__)
#define GL_SILENCE_DEPRECATION  // Apple deprecates OpenGL, but still runs it
#include <GLUT/glut.h>
#include <OpenGL/gl.h>
#include <OpenGL/glu.h>
#else
#define GL_GLEXT_PROTOTYPES
// freeglut's header brings in what GL needs first on Windows.
#include <GL/glut.h>
// After it, GL's own headers.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#endif
