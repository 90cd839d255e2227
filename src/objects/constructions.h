// Ready-made constructions on the selection: doors, lifts, aligned textures, spread heights.
#pragma once
#include <cstdint>

#include "objects/selection.h"

void BuildDoor(int16_t sector);
void BuildLift(int16_t sector);

// The height a wall side's vertical texture alignment is measured from.
int16_t ReferenceCeiling(int16_t sidedef);
// Both consume the list of SideDefs (built backward from the selected LineDefs by the caller).
void AlignSideDefsVertically(SelectionList* list);

// How the x offsets are lined up, as the user chose: the side (1 or 2) of each LineDef whose
// SideDefs are aligned, whether every texture must match the first one, the texture width
// look-up (-1 for a missing texture) and, when an initial offset is wanted, the question that
// asks for it (0 up to the width; negative when cancelled, which changes nothing).
struct HorizontalAlignment {
    int16_t side;
    bool checkTextures;
    int16_t (*textureWidth)(const char* name);
    int16_t (*askOffset)(int16_t width);
};
void AlignSideDefsHorizontallyAs(SelectionList* list, const HorizontalAlignment& how);

// The heights of the listed Sectors (three or more) evenly from the first entry's to the last's.
void SpreadFloorHeights(SelectionList list);
void SpreadCeilingHeights(SelectionList list);
