// Object information panels: the box in the lower left corner describing the current object.
#pragma once
#include <cstdint>

#include "level/objects.h"

// Draws the panel of the editing mode for an object number (-1: none). Modes other than Things,
// LineDefs, Vertexes and Sectors draw nothing.
void ShowObjectPanel(ObjectType mode, int16_t number);
