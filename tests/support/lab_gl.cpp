/*
 * Replays a recorded list of calls on the current GL context. Each entry carries a function, up to
 * two symbolic names and some numbers; the names are turned into GL's constants first, then a
 * switch makes the matching GL or drawing call. Entries run strictly in list order, because each
 * one acts on the state the earlier ones left behind.
 */
#include "support/lab_gl.h"

#include "platform/gl.h"
#include "render/render.h"

GLenum glEnumOf(GlName name) {
    switch (name) {
        case GlName::none: return GL_NONE;
        case GlName::depthTest: return GL_DEPTH_TEST;
        case GlName::cullFace: return GL_CULL_FACE;
        case GlName::back: return GL_BACK;
        case GlName::frontAndBack: return GL_FRONT_AND_BACK;
        case GlName::line: return GL_LINE;
        case GlName::fill: return GL_FILL;
        case GlName::smooth: return GL_SMOOTH;
        case GlName::flat: return GL_FLAT;
        case GlName::lighting: return GL_LIGHTING;
        case GlName::normalize: return GL_NORMALIZE;
        case GlName::lightModelAmbient: return GL_LIGHT_MODEL_AMBIENT;
        case GlName::lightModelLocalViewer: return GL_LIGHT_MODEL_LOCAL_VIEWER;
        case GlName::lightModelTwoSide: return GL_LIGHT_MODEL_TWO_SIDE;
        case GlName::glFalse: return GL_FALSE;
        case GlName::glTrue: return GL_TRUE;
        case GlName::light0: return GL_LIGHT0;
        case GlName::light1: return GL_LIGHT1;
        case GlName::light2: return GL_LIGHT2;
        case GlName::ambient: return GL_AMBIENT;
        case GlName::diffuse: return GL_DIFFUSE;
        case GlName::specular: return GL_SPECULAR;
        case GlName::emission: return GL_EMISSION;
        case GlName::shininess: return GL_SHININESS;
        case GlName::position: return GL_POSITION;
        case GlName::spotDirection: return GL_SPOT_DIRECTION;
        case GlName::spotExponent: return GL_SPOT_EXPONENT;
        case GlName::spotCutoff: return GL_SPOT_CUTOFF;
        case GlName::constantAttenuation: return GL_CONSTANT_ATTENUATION;
        case GlName::linearAttenuation: return GL_LINEAR_ATTENUATION;
        case GlName::quadraticAttenuation: return GL_QUADRATIC_ATTENUATION;
        // One name stands for both bits, since an entry has no other way to combine them for
        // glClear.
        case GlName::colorAndDepthBufferBits: return GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        case GlName::modelview: return GL_MODELVIEW;
    }
    // Reached only by a value that matches no case; the switch has no default, so compilers that
    // warn about unhandled enumerators can point out a new name.
    return GL_NONE;
}

void runGlCall(const GlCall& call) {
    // Both names are translated whatever the function is; calls that take fewer leave the rest
    // unused.
    const GLenum a = glEnumOf(call.names[0]);
    const GLenum b = glEnumOf(call.names[1]);
    // The calls ending in fv get this pointer itself, so the entry must hold as many numbers as GL
    // reads for that parameter: four for a light's position or a colour, three for a spot
    // direction.
    const GLfloat* const n = call.numbers;
    switch (call.function) {
        case GlFunction::comment: break;
        case GlFunction::glEnable: glEnable(a); break;
        case GlFunction::glDisable: glDisable(a); break;
        case GlFunction::glCullFace: glCullFace(a); break;
        case GlFunction::glPolygonMode: glPolygonMode(a, b); break;
        case GlFunction::glShadeModel: glShadeModel(a); break;
        case GlFunction::glLightModelfv: glLightModelfv(a, n); break;
        // The value travels as a name too: glTrue becomes GL_TRUE, passed on as the integer 1.
        case GlFunction::glLightModeli: glLightModeli(a, static_cast<GLint>(b)); break;
        case GlFunction::glLightfv: glLightfv(a, b, n); break;
        case GlFunction::glLightf: glLightf(a, b, n[0]); break;
        case GlFunction::glMaterialfv: glMaterialfv(a, b, n); break;
        case GlFunction::glMaterialf: glMaterialf(a, b, n[0]); break;
        case GlFunction::glClear: glClear(a); break;
        case GlFunction::glMatrixMode: glMatrixMode(a); break;
        case GlFunction::glLoadIdentity: glLoadIdentity(); break;
        case GlFunction::glTranslatef: glTranslatef(n[0], n[1], n[2]); break;
        // The angle in degrees comes first, then the axis: 90, 0, 1, 0 is a quarter turn about y.
        case GlFunction::glRotatef: glRotatef(n[0], n[1], n[2], n[3]); break;
        case GlFunction::glPushMatrix: glPushMatrix(); break;
        case GlFunction::glPopMatrix: glPopMatrix(); break;
        case GlFunction::drawMarkerSphere: drawMarkerSphere(); break;
        case GlFunction::drawSpotLines: drawSpotLines(n[0], n[1], n[2], n[3]); break;
        case GlFunction::drawFloorQuad: drawFloorQuad(); break;
        case GlFunction::drawUprightCone: drawUprightCone(); break;
        case GlFunction::drawMushroomCap: drawMushroomCap(static_cast<int>(n[0])); break;
        case GlFunction::drawEllipsoidFigure: drawEllipsoidFigure(); break;
    }
}

// Order matters beyond the matrix calls: GL transforms a light's position by the modelview matrix
// in force when glLightfv runs, so moving that entry past a translation moves the light.
void runGlCalls(const std::vector<GlCall>& calls) {
    for (const GlCall& call : calls) {
        runGlCall(call);
    }
}

// The set-up runs again on every call, ahead of the frame that depends on its state. glFlush sends
// the commands off without waiting for them to finish.
void runLabFrame(const GlCallList& calls) {
    runGlCalls(calls.setUp);
    runGlCalls(calls.frame);
    glFlush();
}
