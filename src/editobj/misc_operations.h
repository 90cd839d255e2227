// The per-mode menu of miscellaneous operations and the pre-defined shapes menu.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "objects/selection.h"

// x = -1: the keyboard form, centred with a title; otherwise the menu-bar form at (x, y).
// Checks the selection, then runs the chosen geometry, door, lift or alignment operation; some
// operations consume or clear the selection.
void ModeOperationsMenu(int16_t x, int16_t y, ObjectType mode, SelectionList* selection);
// Offers a rectangle or a polygon (and, inside a Sector, stairs, not built) to insert at the map
// point (mapX, mapY) under the pointer; the caller has drawn its ruler there.
void InsertShape(int16_t x, int16_t y, int16_t mapX, int16_t mapY);
// The menu of the horizontal alignment, the initial offset question, then the alignment.
void AlignSideDefsHorizontally(SelectionList* list);
