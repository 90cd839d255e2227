// Adding, deleting, copying, moving, rotating and scaling level objects, keeping references intact.
#pragma once
#include <cstdint>

#include "objects/selection.h"

void AddObject(ObjectType kind, int16_t source, int16_t x, int16_t y);
void RemoveObject(ObjectType kind, int16_t number);
void RemoveObjects(ObjectType kind, SelectionList* list);
void DuplicateObjects(ObjectType kind, SelectionList list);
int16_t MoveSelectionTo(ObjectType kind, SelectionList list, int16_t x, int16_t y, int16_t step);
void RotateScaleSelection(ObjectType kind, SelectionList list, double angle, double factor);
