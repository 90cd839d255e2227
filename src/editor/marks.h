// Object marks: the exclusive-or highlights of Things, LineDefs, Vertexes and Sectors on the map.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "objects/selection.h"

// The colours the editor marks with.
enum : int16_t {
    MARK_CURRENT = 14,   // the object under the pointer
    MARK_SELECTED = 2,   // every selected object
    MARK_TAG_LINKED = 12 // objects that share a tag with the marked one
};

// Draws (or, drawn again, removes) the mark of one object; kinds without a mark draw nothing.
void MarkObject(ObjectType kind, int16_t number, int16_t colour);
// Marks every object of the selection in the selection colour, in list order.
void MarkSelection(ObjectType kind, SelectionList selection);
