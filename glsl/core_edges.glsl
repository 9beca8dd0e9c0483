// What both of vantrel-core's vertex stages share: the matrices, and the
// way an edge's polygon faces, which culling and two-sided lighting of the
// wireframe read. The program puts this in front of core.vert and
// core_per_pixel.vert.

uniform mat4 modelView;            // the view times the object's place
uniform mat4 modelViewProjection;  // and then gluPerspective's lens
uniform mat3 normalMatrix;         // the inverse transpose of modelView's 3 by 3

// Culling of wireframe: an edge of a polygon that faces away is dropped.
uniform bool cullEdgesFacingAway;

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
// Edges only; for triangles these stay at the program's fixed values (zero).
layout(location = 2) in vec3 provokingPosition;
layout(location = 4) in vec3 faceNormal;
layout(location = 5) in float zeroArea;  // 1: an edge of a polygon of no area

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
