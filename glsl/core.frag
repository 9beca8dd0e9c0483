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

void main() {
    if (flatShading) {
        fragmentColor = gl_FrontFacing ? provokingFrontColor : provokingBackColor;
    } else {
        fragmentColor = gl_FrontFacing ? frontColor : backColor;
    }
}
