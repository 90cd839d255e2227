// The sprite the game shows for a Thing type.
#pragma once
#include <cstdint>

constexpr int16_t THING_HANGS = 1;  // placed under the ceiling
constexpr int16_t THING_UNSEEN = 2; // never drawn (teleport destinations)
constexpr int16_t THING_SHADOW = 4; // drawn as a shimmer of what is behind it

struct ThingSprite {
    int16_t type;
    char sprite[5];
    char frame;
    int16_t height;
    int16_t flags;
};

// The sprite of the type, null for a type the game does not know.
const ThingSprite* ThingSpriteOf(int16_t type);
