// Flats: the 64 x 64 palette indexes of a floor or ceiling texture.
#pragma once
#include <cstdint>

constexpr int16_t flatSide = 64;
constexpr int32_t flatBytes = flatSide * flatSide;

enum FlatResult { FLAT_SOUND, FLAT_SHORT, FLAT_MISSING };

// The flat entry `name`, row by row. A short entry gives what it holds, the rest palette index 0.
FlatResult LoadFlat(const char* name, uint8_t pixels[flatBytes]);
