// Vector maths of the map: angles in 1/65536 of a turn, rounded lengths, rotation and scaling.
#pragma once
#include <cstdint>

uint16_t AngleOfVector(int16_t dx, int16_t dy);
int32_t LengthOfVector(int16_t dx, int16_t dy);
void RotateScalePoint(int16_t* x, int16_t* y, double angle, double factor);
