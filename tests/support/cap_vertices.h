// How many vertices the mushroom cap of a resolution sends to GL.
#pragma once

// At resolution n the cap is n strips of n - 1 quads, 2n vertices each,
// and a fan of n triangles round the top, n + 2 vertices: 2n^2 + n + 2.
constexpr long capVerticesSent(long resolution) {
    return 2 * resolution * resolution + resolution + 2;
}
