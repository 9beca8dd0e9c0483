// vantrel-core's per-pixel (Phong) shading, its vertex stage: the point and
// its normal handed on in eye coordinates, which GL blends across each face
// (or along each edge) for the fragment stage to light. The program puts
// its version line (coreGlslVersion) and the state's switches
// (core/shaders.cpp) in front of this file.

uniform mat4 modelView;
uniform mat4 modelViewProjection;
uniform mat3 normalMatrix;

// cullEdgesFacingAway and edgesFaceTheirPolygon, switches of the state, as
// in core.vert.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 provokingPosition;
layout(location = 4) in vec3 faceNormal;
layout(location = 5) in float zeroArea;

out vec3 eye;
out vec3 eyeNormal;  // as long as the model-view matrix left it
// An edge of a polygon seen from behind: a line has no back of its own.
flat out int edgeOfBackFace;

// The polygon's way of facing, decided as core.vert decides it.
bool ofPolygonFacingAway() {
    if (zeroArea > 0.5) {
        return true;
    }
    if (faceNormal == vec3(0.0)) {
        return false;
    }
    vec3 onPolygon = vec3(modelView * vec4(provokingPosition, 1.0));
    return dot(normalMatrix * faceNormal, onPolygon) >= 0.0;
}

void main() {
    bool facingAway = edgesFaceTheirPolygon && ofPolygonFacingAway();
    eye = vec3(modelView * vec4(position, 1.0));
    eyeNormal = normalMatrix * normal;
    edgeOfBackFace = facingAway ? 1 : 0;
    // Behind the far plane at both ends, where clipping removes it.
    gl_Position = cullEdgesFacingAway && facingAway ? vec4(0.0, 0.0, 2.0, 1.0)
                                                    : modelViewProjection * vec4(position, 1.0);
}
