/*
 * Works out the next rate or angle from the current one without storing it, so the caller must
 * assign the result.
 */
#include "scene/view_rules.h"

float raisedMoveRate(float moveRate) {
    // From 3 the rate climbs to 4.5, 6.75, then 10, since 10.125 is over the maximum.
    const double product = moveRate * 1.5;
    return static_cast<float>(product > maxMoveRate ? maxMoveRate : product);
}

float loweredMoveRate(float moveRate) {
    const double product = moveRate * 0.6666666666666666;
    return static_cast<float>(product < minMoveRate ? minMoveRate : product);
}

float turnedAzimuth(float azimuth, float degrees) {
    float turned = azimuth + degrees;
    // One turn is taken off at most: 179 + 3 = 182 becomes -178.
    if (turned > halfTurn) {
        turned -= 2 * halfTurn;
    } else if (turned < -halfTurn) {
        turned += 2 * halfTurn;
    }
    return turned;
}

float tiltedElevation(float elevation, float degrees) {
    const float tilted = elevation + degrees;
    if (tilted > maxElevation) {
        return maxElevation;
    }
    if (tilted < -maxElevation) {
        return -maxElevation;
    }
    return tilted;
}
