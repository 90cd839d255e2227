// The preferences menu: the default textures and heights that new objects receive.
#pragma once
#include <cstdint>

// Centred when x and y are -1 (the editor always opens it so).
void PreferencesMenu(int16_t x, int16_t y);
