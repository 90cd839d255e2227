// Angles, lengths and rotations of map vectors, rounded as the level format needs them.
#include "base/vector_maths.h"

#include <cmath>

uint16_t AngleOfVector(int16_t dx, int16_t dy) {
    return uint16_t(int32_t(std::atan2(double(dy), double(dx)) * 10430.37835 + 0.5));
}

int32_t LengthOfVector(int16_t dx, int16_t dy) {
    return int32_t(std::hypot(double(dx), double(dy)) + 0.5);
}

void RotateScalePoint(int16_t* x, int16_t* y, double angle, double factor) {
    double r = std::hypot(double(*x), double(*y));
    double a = std::atan2(double(*y), double(*x)) + angle;
    *x = int16_t(int32_t(r * factor * std::cos(a) + 0.5));
    *y = int16_t(int32_t(r * factor * std::sin(a) + 0.5));
}
