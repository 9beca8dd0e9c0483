// vantrel-core's vertex stage: fixed-function GL's per-vertex lighting, fed
// by uniforms set from the lab's state every frame, not by GL's built-in
// lighting state. The program puts its version line (coreGlslVersion, 330
// core or 300 es), lighting.glsl, core_state.glsl and core_edges.glsl in
// front of this.

// Flat wireframe: an edge takes its polygon's provoking colour at both ends.
uniform bool litAtProvokingVertex;

layout(location = 3) in vec3 provokingNormal;

// Each face's colour, as GL keeps a front and a back colour per vertex:
// blended across the polygon (smooth shading), or the provoking vertex's
// alone (flat shading).
out vec4 frontColor;
out vec4 backColor;
flat out vec4 provokingFrontColor;
flat out vec4 provokingBackColor;

// Both faces' colours of one point. GL_NORMALIZE brings the normal back to
// unit length once the model-view matrix has turned and scaled it; off, it
// reaches the equation as long as the matrix left it.
void litAt(vec3 point, vec3 pointNormal, out vec4 front, out vec4 back) {
    vec3 eye = vec3(modelView * vec4(point, 1.0));
    vec3 turned = normalizeNormals ? normalize(normalMatrix * pointNormal)
                                   : normalMatrix * pointNormal;
    front = litByLabState(eye, turned, false, everyTerm);
    // One-sided, the back is lit as the front: the equation once.
    back = lightModel.twoSide ? litByLabState(eye, turned, true, everyTerm) : front;
}

void main() {
    bool facingAway = ofPolygonFacingAway();
    // GL culls a polygon by the way it faces the eye, and in line mode its
    // edges go with it. A culled edge is put behind the far plane at both
    // ends, where clipping removes it.
    if (cullEdgesFacingAway && facingAway) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        frontColor = backColor = vec4(0.0);
        provokingFrontColor = provokingBackColor = vec4(0.0);
        return;
    }
    // One lighting of one point: the choice is made of its inputs, so that
    // the equation is not worked out twice.
    vec4 front;
    vec4 back;
    litAt(litAtProvokingVertex ? provokingPosition : position,
          litAtProvokingVertex ? provokingNormal : normal, front, back);
    // A line is always drawn as a front; an edge of a polygon seen from
    // behind takes the back colour here instead.
    frontColor = facingAway ? back : front;
    backColor = back;
    provokingFrontColor = frontColor;
    provokingBackColor = backColor;
    // The position as fixed function transforms it: by the product of the two.
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
