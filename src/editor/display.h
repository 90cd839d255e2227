// The editor's map display: the map in the colours of each mode, menu bar, info bar, view placing.
#pragma once
#include <cstdint>

#include "level/objects.h"

// Paints the whole screen afresh: grid, LineDefs, Vertexes, Things, menu bar and info bar.
void PaintMap(ObjectType mode, int16_t gridStep, int16_t gridVisible);
// A short message that the info bar shows instead of the mode and level for `seconds` (after a
// save: "Saved MAP01 to NAME.WAD"); the next repaint shows it.
void ShowInfoBarNotice(const char* text, double seconds);
// True once when a notice's time is up: the info bar is then to be painted again.
bool InfoBarNoticeExpired();
// Paints the map coordinates under the pointer into the menu bar.
void ShowPointerPosition();
// Puts the map point (x, y) at the screen centre and the pointer there.
void CentreViewOn(int16_t x, int16_t y);
// Moves (and zooms) the view so that the object lies under the pointer.
void JumpToObject(ObjectType kind, int16_t number);
