// vantrel-core's fragment stage: smooth shading takes the colour blended
// from the polygon's vertices; flat shading takes its provoking vertex's,
// the last of each triangle, as glShadeModel(GL_FLAT) did. The program puts
// its version line (coreGlslVersion) in front of this file.

uniform bool flatShading;

in vec4 color;
flat in vec4 provokingColor;

out vec4 fragmentColor;

void main() {
    fragmentColor = flatShading ? provokingColor : color;
}
