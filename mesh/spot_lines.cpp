#include "mesh/spot_lines.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vector {
    double x, y, z;
};

Vector scaled(const Vector& v, double by) {
    return {v.x * by, v.y * by, v.z * by};
}

Vector plus(const Vector& a, const Vector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// At unit length. Divided by its largest component first, so that a
// direction of 1e-30 or 1e30, which the link accepts, neither underflows
// nor overflows when squared.
Vector unit(const Vector& v) {
    const double largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    if (largest == 0 || !std::isfinite(largest)) {
        return {0, 0, -1};
    }
    const Vector w = scaled(v, 1 / largest);
    return scaled(w, 1 / std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z));
}

void put(float* end, const Vector& v) {
    end[0] = static_cast<float>(v.x);
    end[1] = static_cast<float>(v.y);
    end[2] = static_cast<float>(v.z);
}

}  // namespace

SpotLines spotLines(float cutoffDegrees, const float direction[3], float length) {
    constexpr double pi = 3.14159265358979323846;
    const Vector axis = unit({direction[0], direction[1], direction[2]});
    // Two unit vectors square to the axis and to each other: the first
    // across the world axis the spot's is least along.
    const Vector least =
        std::fabs(axis.x) <= std::fabs(axis.y) && std::fabs(axis.x) <= std::fabs(axis.z)
            ? Vector{1, 0, 0}
            : (std::fabs(axis.y) <= std::fabs(axis.z) ? Vector{0, 1, 0} : Vector{0, 0, 1});
    const Vector across = unit(cross(axis, least));
    const Vector up = cross(axis, across);
    const double cutoff = cutoffDegrees * pi / 180;
    const double along = length * std::cos(cutoff);
    const double round = length * std::sin(cutoff);
    // The point of the ring at `angle` about the axis.
    auto onRing = [&](double angle) {
        return plus(scaled(axis, along), plus(scaled(across, round * std::cos(angle)),
                                              scaled(up, round * std::sin(angle))));
    };

    SpotLines lines{};
    put(lines.axis, axis);
    int end = 0;
    put(lines.ends[end++], {0, 0, 0});
    put(lines.ends[end++], scaled(axis, length));
    for (int k = 0; k < spotConeSides; ++k) {
        put(lines.ends[end++], {0, 0, 0});
        put(lines.ends[end++], onRing(2 * pi * k / spotConeSides));
    }
    for (int k = 0; k < spotRingSegments; ++k) {
        put(lines.ends[end++], onRing(2 * pi * k / spotRingSegments));
        put(lines.ends[end++], onRing(2 * pi * (k + 1) / spotRingSegments));
    }
    return lines;
}

void spotLineVertices(const SpotLines& lines, MeshVertex* vertices) {
    for (int k = 0; k < spotLineEndCount; ++k) {
        const float* end = lines.ends[k];
        vertices[k] = {{end[0], end[1], end[2]}, {lines.axis[0], lines.axis[1], lines.axis[2]}};
    }
}
