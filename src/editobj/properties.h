// Property editing: the menus that change the selected objects of an editing mode.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "objects/selection.h"

// Opens the property menus of the mode (Things, LineDefs with their SideDefs, Vertexes, Sectors)
// for the selection, whose head is the current object; every change applies to every selected
// object, and only after the last choice, so Esc anywhere leaves the level as it was. Positions
// in the menus are relative to (x, y); the editor uses (0, 30). An empty selection or another
// mode does nothing.
void EditProperties(int16_t x, int16_t y, ObjectType mode, SelectionList selection);

// A menu of Thing types (at most 30) named by ThingTypeLabel: the chosen type, or -1 after Esc.
int16_t ThingTypeMenu(int16_t x, int16_t y, const char* title, const int16_t* types, int16_t count);
// An untitled menu of LineDef types (at most 35, the keys 1-9 and A-Z; a long one moves up to
// stay on the screen): each full name padded to one column, followed
// by the number as "[%3d]". The chosen type, or -1 after Esc.
int16_t LineDefTypeMenu(int16_t x, int16_t y, const int16_t* types, int16_t count);
// The builder of a generalized LineDef type, starting from `current` when it is one, else from
// a kind chosen first: the number built, or -1 after Esc.
int16_t GeneralizedTypeMenu(int16_t x, int16_t y, int16_t current);
// The flag menu's item for bit 1..16 of a LineDef's flags: a diamond (character 4) and a blank
// when the bit is set, two blanks when not, then the flag's name. Each bit has its own buffer.
const char* FlagItemText(int16_t linedef, int16_t bit);
