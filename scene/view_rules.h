// The arithmetic behind the rate and arrow keys, kept apart from GL so
// that it can be checked on its own.
#pragma once

// The rate bounds are compared against double products.
constexpr double minMoveRate = 0.1;
constexpr double maxMoveRate = 10.0;
constexpr float maxElevation = 80.0F;
constexpr float halfTurn = 180.0F;

// `R` and `r`: the product is formed and compared in double precision and
// only the result is stored as a float.
float raisedMoveRate(float moveRate);
float loweredMoveRate(float moveRate);

// Left and Right: the azimuth wraps by one turn. The comparisons are
// strict, so exactly 180 and -180 stay as they are.
float turnedAzimuth(float azimuth, float degrees);

// Up and Down: the elevation stops at -80 and 80.
float tiltedElevation(float elevation, float degrees);
