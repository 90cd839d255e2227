// Access to the five object arrays of the level by their kind, for code that treats them alike.
#include "level/arrays.h"

#include "level/level.h"

// Maps an object kind to the matching array pointer and count in the global level, so that callers
// can loop over kinds instead of naming fields. A kind outside the five is harmless: reads give
// null or 0 and writes do nothing. Array and count are set separately, and the caller keeps them
// in step.
bool IsSwappableKind(ObjectType kind) {
    for (ObjectType k : swappableKinds)
        if (k == kind) return true;
    return false;
}

void* LevelArray(ObjectType kind) {
    switch (kind) {
    case OT_THINGS:
        return level.things;
    case OT_LINEDEFS:
        return level.linedefs;
    case OT_SIDEDEFS:
        return level.sidedefs;
    case OT_VERTEXES:
        return level.vertexes;
    case OT_SECTORS:
        return level.sectors;
    default:
        return nullptr;
    }
}

// Only stores the pointer: the old block is not freed, so a caller replacing an array frees it
// first, as RestoreArray does.
void SetLevelArray(ObjectType kind, void* array) {
    switch (kind) {
    case OT_THINGS:
        level.things = static_cast<Thing*>(array);
        break;
    case OT_LINEDEFS:
        level.linedefs = static_cast<LineDef*>(array);
        break;
    case OT_SIDEDEFS:
        level.sidedefs = static_cast<SideDef*>(array);
        break;
    case OT_VERTEXES:
        level.vertexes = static_cast<Vertex*>(array);
        break;
    case OT_SECTORS:
        level.sectors = static_cast<Sector*>(array);
        break;
    default:
        break;
    }
}

namespace {

// Handing out the field's address lets LevelCount and SetLevelCount share one mapping.
int16_t* CountField(ObjectType kind) {
    switch (kind) {
    case OT_THINGS:
        return &level.thingCount;
    case OT_LINEDEFS:
        return &level.linedefCount;
    case OT_SIDEDEFS:
        return &level.sidedefCount;
    case OT_VERTEXES:
        return &level.vertexCount;
    case OT_SECTORS:
        return &level.sectorCount;
    default:
        return nullptr;
    }
}

} // namespace

int16_t LevelCount(ObjectType kind) {
    const int16_t* count = CountField(kind);
    return count ? *count : 0;
}

void SetLevelCount(ObjectType kind, int16_t count) {
    if (int16_t* field = CountField(kind)) *field = count;
}
