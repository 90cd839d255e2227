// Adding, deleting, copying, moving, rotating and scaling level objects, keeping references intact.
#pragma once
#include <cstdint>

#include "objects/selection.h"

// False when the object was refused: the level already holds 32,767 objects of the kind (the
// user was told, and nothing changed).
bool AddObject(ObjectType kind, int16_t source, int16_t x, int16_t y);
// Whether `more` objects of the kind still fit; when not, the user is told and the result is
// false. Operations that add several objects ask first, so that they change all or nothing.
bool RoomForObjects(ObjectType kind, int32_t more);
void RemoveObject(ObjectType kind, int16_t number);
void RemoveObjects(ObjectType kind, SelectionList* list);
// False when the copies would not fit (the user was told; nothing changed, the list included).
bool DuplicateObjects(ObjectType kind, SelectionList list);
// Snaps a coordinate to the nearest multiple of a power-of-two step.
int16_t Snap(int16_t coordinate, int16_t step);
// Without a list: (x, y), snapped to `step`, becomes the reference point. With one: the objects
// move by the way from the reference point to (x, y), which becomes the new reference; 1 when
// they moved, 0 when the point is the same. A move that would carry any object past the 16-bit
// coordinates is refused (the user is told; nothing moves, the reference stays): -1.
int16_t MoveSelectionTo(ObjectType kind, SelectionList list, int16_t x, int16_t y, int16_t step);
void RotateScaleSelection(ObjectType kind, SelectionList list, double angle, double factor);
