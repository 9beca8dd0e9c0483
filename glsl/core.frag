// vantrel-core's fragment stage: smooth shading takes the colour blended
// from the polygon's vertices; flat shading takes its provoking vertex's,
// the last of each triangle, as glShadeModel(GL_FLAT) did. A polygon seen
// from behind takes the back colours. The program puts its version line
// (coreGlslVersion) in front of this file.

uniform bool flatShading;

in vec4 frontColor;
in vec4 backColor;
flat in vec4 provokingFrontColor;
flat in vec4 provokingBackColor;

out vec4 fragmentColor;

// Explaining a pixel (core/explain.h): which object it shows, numbered by
// the explaining draw before each one, instead of the colour. The colours
// of its vertices come from flat shading.
uniform int explainedTerm;
uniform float drawnObject;

void main() {
    if (explainedTerm == objectTerm) {
        fragmentColor = vec4(drawnObject);
        return;
    }
    if (flatShading) {
        fragmentColor = gl_FrontFacing ? provokingFrontColor : provokingBackColor;
    } else {
        fragmentColor = gl_FrontFacing ? frontColor : backColor;
    }
}
