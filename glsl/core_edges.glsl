// What both of vantrel-core's vertex stages share: the matrices, and the
// way an edge's polygon faces, which culling and two-sided lighting of the
// wireframe read. The program puts this in front of core.vert and
// core_per_pixel.vert.

uniform mat4 modelView;            // the view times the object's place
uniform mat4 modelViewProjection;  // and then gluPerspective's lens
uniform mat3 normalMatrix;         // the inverse transpose of modelView's 3 by 3

// Culling of wireframe (cullEdgesFacingAway, an edge of a polygon that
// faces away dropped) is a switch of the program's state, a constant in
// front of everything (core/shaders.cpp).

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
// The edge list's; lines over a mesh's own vertices (and the triangles)
// take their own position and normal here, and no face normal: GL gives
// them the attribute's fixed value, (0, 0, 0, 0).
layout(location = 2) in vec3 provokingPosition;
// The polygon's outward unit normal, zero for a polygon of no area; the
// fourth number is 1 in the edge list, 0 for a line of no polygon.
layout(location = 4) in vec4 faceNormal;

// Which way an edge's polygon faces, as GL decides it for the polygon in
// line mode: its outward normal pointing away from the eye, or no area at
// all, which faces neither way and counts as a back. A line of no polygon
// (and every vertex of the triangles) faces the eye. Both ends of an edge
// decide from the same polygon's values, so they agree.
bool ofPolygonFacingAway() {
    if (faceNormal.w == 0.0) {
        return false;  // a line of no polygon: never culled
    }
    if (faceNormal.xyz == vec3(0.0)) {
        return true;  // a polygon of no area
    }
    vec3 onPolygon = vec3(modelView * vec4(provokingPosition, 1.0));
    return dot(normalMatrix * faceNormal.xyz, onPolygon) >= 0.0;
}
