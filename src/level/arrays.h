// Access to the five object arrays of the level by their kind, for code that treats them alike.
#pragma once
#include <cstdint>

#include "level/objects.h"

// The swappable kinds in the order in which arrays are brought back into memory.
inline constexpr ObjectType swappableKinds[] = {OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES,
                                                OT_SECTORS};

bool IsSwappableKind(ObjectType kind);
// For a swappable kind: its array (null when absent or swapped out), its count, and setters.
void* LevelArray(ObjectType kind);
void SetLevelArray(ObjectType kind, void* array);
int16_t LevelCount(ObjectType kind);
void SetLevelCount(ObjectType kind, int16_t count);
