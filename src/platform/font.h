// The display font: 8x8 glyphs of code page 437.
#pragma once
#include <cstdint>

// Eight rows of one character, top first; bit 7 of a row is its leftmost pixel.
const uint8_t* FontGlyph(uint8_t character);
