// Helpers shared by the object operations of this folder.
#pragma once
#include <cstdint>

#include "objects/selection.h"

// After object `deleted` was deleted: from `link` on, entries above it are lowered by 1 so that
// they name the same objects, and entries holding it (they named the deleted object) are dropped.
// The entry `keep`, if given, is left as it is.
void FollowDeletion(SelectionEntry** link, int16_t deleted, const SelectionEntry* keep = nullptr);
// Widens the level bounds to include (x, y).
void WidenBounds(int16_t x, int16_t y);
