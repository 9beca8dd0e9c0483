// vantrel-core's vertex stage: fixed-function GL's per-vertex lighting, fed
// by uniforms the program sets from the scene at every frame instead of by
// GL's built-in lighting state. The program puts its version line
// (coreGlslVersion, 330 core or 300 es) and lighting.glsl in front of this.

uniform Light lights[3];       // eye-space positions, as glLightfv kept them
uniform Material material;     // what glMaterialfv set, object by object
uniform LightModel lightModel;  // the global ambient

uniform mat4 modelView;    // the view times the object's place
uniform mat4 modelViewProjection;  // and then gluPerspective's lens
uniform mat3 normalMatrix;  // the inverse transpose of modelView's 3 by 3

// Flat wireframe: an edge takes its polygon's provoking colour at both ends.
uniform bool litAtProvokingVertex;
// Culling of wireframe: an edge of a polygon that faces away is dropped.
uniform bool cullEdgesFacingAway;

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
// Edges only; for triangles these stay at the program's fixed values (zero).
layout(location = 2) in vec3 provokingPosition;
layout(location = 3) in vec3 provokingNormal;
layout(location = 4) in vec3 faceNormal;
layout(location = 5) in float zeroArea;  // 1: an edge of a polygon of no area

out vec4 color;               // blended across the polygon: smooth shading
flat out vec4 provokingColor;  // the provoking vertex's alone: flat shading

vec4 litAt(vec3 point, vec3 pointNormal) {
    vec3 eye = vec3(modelView * vec4(point, 1.0));
    // GL_NORMALIZE: the normal brought back to unit length once the
    // model-view matrix has turned and scaled it.
    return litColor(eye, normalize(normalMatrix * pointNormal), material, lightModel, lights);
}

// GL culls a polygon by the way it faces the eye, and in line mode its
// edges go with it: those of a polygon whose outward normal points away
// from the eye, and those of a polygon of no area, which faces neither way.
// Both ends of an edge decide from the same polygon's values, so they agree.
bool culled() {
    if (!cullEdgesFacingAway) {
        return false;
    }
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
    // A culled edge is put behind the far plane at both ends, where
    // clipping removes it.
    if (culled()) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        color = vec4(0.0);
        provokingColor = vec4(0.0);
        return;
    }
    // One lighting of one point: the choice is made of its inputs, so that
    // the equation is not worked out twice.
    color = litAt(litAtProvokingVertex ? provokingPosition : position,
                  litAtProvokingVertex ? provokingNormal : normal);
    provokingColor = color;
    // The position as fixed function transforms it: by the product of the two.
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
