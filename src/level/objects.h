// Object kinds and the level record layouts shared by the whole program.
#pragma once
#include <cstdint>

using ObjectType = int16_t;
enum : ObjectType {
    OT_THINGS = 1,
    OT_LINEDEFS = 2,
    OT_SIDEDEFS = 3,
    OT_VERTEXES = 4,
    OT_SEGS = 5,
    OT_SSECTORS = 6,
    OT_NODES = 7,
    OT_SECTORS = 8,
    OT_REJECT = 9,
    OT_BLOCKMAP = 10,
};

// The records have exactly the layout of the game's level entries (little-endian 16-bit fields).
struct Thing {
    int16_t x;
    int16_t y;
    int16_t angle;
    int16_t type;
    int16_t whenAppears;
};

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
