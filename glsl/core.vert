// vantrel-core's vertex stage: fixed-function GL's per-vertex lighting, fed
// by uniforms set from the lab's state every frame, not by GL's built-in
// lighting state. The program puts its version line (coreGlslVersion, 330
// core or 300 es), the state's switches as constants (core/shaders.cpp),
// lighting.glsl and core_state.glsl in front of this.

uniform mat4 modelView;    // the view times the object's place
uniform mat4 modelViewProjection;  // and then gluPerspective's lens
uniform mat3 normalMatrix;  // the inverse transpose of modelView's 3 by 3

// The switches of the program's state that this stage reads, constants in
// front of it:
//  - litAtProvokingVertex: flat wireframe, an edge takes its polygon's
//    provoking colour at both ends;
//  - cullEdgesFacingAway: culled wireframe, an edge of a polygon that faces
//    away is dropped;
//  - edgesFaceTheirPolygon: either, or two-sided wireframe, where an edge of
//    a polygon seen from behind takes the back colour; elsewhere which way
//    a polygon faces changes nothing a vertex gives;
//  - normalizeNormals: glEnable(GL_NORMALIZE).

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
// Edges only; for triangles these stay at the program's fixed values (zero).
layout(location = 2) in vec3 provokingPosition;
layout(location = 3) in vec3 provokingNormal;
layout(location = 4) in vec3 faceNormal;
layout(location = 5) in float zeroArea;  // 1: an edge of a polygon of no area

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
    back = stateTwoSide ? litByLabState(eye, turned, true, everyTerm) : front;
}

// Which way an edge's polygon faces, as GL decides it for the polygon in
// line mode: its outward normal pointing away from the eye, or no area at
// all, which faces neither way and counts as a back. A line of no polygon
// (and every vertex of the triangles) faces the eye. Both ends of an edge
// decide from the same polygon's values, so they agree.
bool ofPolygonFacingAway() {
    if (zeroArea > 0.5) {
        return true;
    }
    if (faceNormal == vec3(0.0)) {
        return false;  // a line of no polygon: never culled
    }
    vec3 onPolygon = vec3(modelView * vec4(provokingPosition, 1.0));
    return dot(normalMatrix * faceNormal, onPolygon) >= 0.0;
}

void main() {
    bool facingAway = edgesFaceTheirPolygon && ofPolygonFacingAway();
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
