// How GL draws its primitives, as triangle and edge lists: what a renderer
// without glBegin, glPolygonMode or glShadeModel must reproduce. Each
// function takes a primitive's vertex indices in the order glBegin/glEnd or
// glDrawElements receives them and appends to the mesh the triangles GL
// fills and the edges it draws in GL_LINE polygon mode, in GL's order.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/mesh.h"

using VertexIndices = std::vector<uint32_t>;

void addTriangleStrip(Mesh& mesh, const VertexIndices& strip);
void addTriangleFan(Mesh& mesh, const VertexIndices& fan);
void addQuads(Mesh& mesh, const VertexIndices& quads);
void addQuadStrip(Mesh& mesh, const VertexIndices& strip);

// Lines belong to no polygon: polygon mode and culling leave them alone.
void addLineStrip(Mesh& mesh, const VertexIndices& strip);
void addLineLoop(Mesh& mesh, const VertexIndices& loop);
