#include "mesh/cap_formula.h"

#include <cmath>

// The angles are these decimals as written, not full-precision multiples
// of pi: one turn, and the latitudes of the rim (15 degrees) and the top.
constexpr double capFullTurn = 6.283185307;
constexpr double capLatitudeRim = 0.2617993877916667;
constexpr double capLatitudeTop = 1.57079632675;

CapAngle capLongitude(int i, int n) {
    const double longitude = (static_cast<double>(i) / n) * capFullTurn;
    return {std::sin(longitude), std::cos(longitude)};
}

CapAngle capLatitude(int j, int n) {
    const double t = static_cast<double>(j) / n;
    const double latitude = (1 - t) * capLatitudeRim + t * capLatitudeTop;
    return {std::sin(latitude), std::cos(latitude)};
}
