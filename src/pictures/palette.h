// The game's palettes from the "PLAYPAL" entry.
#pragma once
#include <cstdint>

constexpr int16_t paletteCount = 14;
constexpr int32_t paletteBytes = 768; // 256 entries of red, green, blue

// Palette `number` (0..13) with 8-bit components; false (and `rgb` untouched) when there is no
// "PLAYPAL", the number is out of range or the entry is too short to hold that palette.
bool ReadGamePalette(int16_t number, uint8_t rgb[paletteBytes]);
