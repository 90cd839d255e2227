// The kinds of object a level is made of, numbered as the editor's modes and messages use them.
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
