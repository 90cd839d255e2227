// The small dialogs that ask for object numbers and pairs of values.
#pragma once
#include <cstdint>

#include "level/objects.h"

// Positions are the box's top left corner; -1 centres the box on that axis. The mouse pointer
// is hidden while a dialog is open.

// A number from 0 to the kind's last object number, or -32767 after Esc.
int16_t AskObjectNumber(int16_t x, int16_t y, ObjectType kind, int16_t initial);
// The same for a reference to an object, with -1 (none) allowed when allowNone; under a warning
// that changed references may crash the game.
int16_t AskObjectReference(int16_t x, int16_t y, ObjectType kind, bool allowNone, int16_t initial);
// Two Vertex numbers; true when the user ended with Enter on a valid pair, which is then stored.
bool AskTwoVertexes(int16_t x, int16_t y, const char* title, int16_t* start, int16_t* end);
// Two values from 0 to their maximums; true after Enter on a valid pair, which is then stored.
bool AskTwoValues(int16_t x, int16_t y, const char* firstLabel, const char* secondLabel,
                  int16_t firstMax, int16_t secondMax, int16_t* first, int16_t* second);
