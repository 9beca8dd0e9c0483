// vantrel-core's fragment stage: smooth shading takes the colour blended
// from the polygon's vertices; flat shading takes its provoking vertex's,
// the last of each triangle, as glShadeModel(GL_FLAT) did. A polygon seen
// from behind takes the back colours. The program puts its version line
// (coreGlslVersion) and the state's switches (core/shaders.cpp) in front of
// this file: flatShading is one of them.

in vec4 frontColor;
in vec4 backColor;
flat in vec4 provokingFrontColor;
flat in vec4 provokingBackColor;

out vec4 fragmentColor;

// Explaining a pixel (core/explain.h): which object it shows, numbered by
// the explaining draw before each one, instead of the colour (the first of
// explainedTerms, of which this stage has one). The colours of its vertices
// come from flat shading.
uniform int explainedTerms[explainedTargets];
uniform float drawnObject;

void main() {
    if (explaining && explainedTerms[0] == objectTerm) {
        fragmentColor = vec4(drawnObject);
        return;
    }
    // One-sided, the back colour is the front's: a program for that state
    // reads neither the back nor the face, so that a line or triangle of it
    // carries one colour to interpolate instead of two.
    bool back = stateTwoSide && !gl_FrontFacing;
    if (flatShading) {
        fragmentColor = back ? provokingBackColor : provokingFrontColor;
    } else {
        fragmentColor = back ? backColor : frontColor;
    }
}
