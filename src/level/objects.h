// The level record layouts shared by the whole program (with the object kinds).
#pragma once
#include <cstdint>

#include "names/object_types.h"

// The records have exactly the layout of the game's level entries (little-endian 16-bit fields).
struct Thing {
    int16_t x;
    int16_t y;
    int16_t angle;
    int16_t type;
    int16_t whenAppears;
};

// Bits of a LineDef's flags.
constexpr int16_t LINEDEF_IMPASSABLE = 1;
constexpr int16_t LINEDEF_TWO_SIDED = 4;
constexpr int16_t LINEDEF_LOWER_UNPEGGED = 16;

struct LineDef {
    int16_t startVertex;
    int16_t endVertex;
    int16_t flags;
    int16_t type;
    int16_t sectorTag;
    int16_t firstSideDef;
    int16_t secondSideDef;
};

struct SideDef {
    int16_t xOffset;
    int16_t yOffset;
    char upperTexture[8];
    char lowerTexture[8];
    char normalTexture[8];
    int16_t sector;
};

struct Vertex {
    int16_t x;
    int16_t y;
};

struct Sector {
    int16_t floorHeight;
    int16_t ceilingHeight;
    char floorTexture[8];
    char ceilingTexture[8];
    int16_t lightLevel;
    int16_t type;
    int16_t tag;
};

static_assert(sizeof(Thing) == 10);
static_assert(sizeof(LineDef) == 14);
static_assert(sizeof(SideDef) == 30);
static_assert(sizeof(Vertex) == 4);
static_assert(sizeof(Sector) == 26);
