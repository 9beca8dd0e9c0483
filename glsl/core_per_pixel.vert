// vantrel-core's per-pixel (Phong) shading, its vertex stage: the point and
// its normal handed on in eye coordinates, which GL blends across each face
// (or along each edge) for the fragment stage to light. The program puts
// its version line (coreGlslVersion) and core_edges.glsl in front of this
// file.

out vec3 eye;
out vec3 eyeNormal;  // as long as the model-view matrix left it
// An edge of a polygon seen from behind: a line has no back of its own.
flat out int edgeOfBackFace;

void main() {
    bool facingAway = ofPolygonFacingAway();
    eye = vec3(modelView * vec4(position, 1.0));
    eyeNormal = normalMatrix * normal;
    edgeOfBackFace = facingAway ? 1 : 0;
    // Behind the far plane at both ends, where clipping removes it.
    gl_Position = cullEdgesFacingAway && facingAway ? vec4(0.0, 0.0, 2.0, 1.0)
                                                    : modelViewProjection * vec4(position, 1.0);
}
