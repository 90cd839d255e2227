// The mouse: presence, the show/hide counter, position and buttons.
#pragma once
#include <cstdint>

#include "platform/events.h"

extern int16_t mouseAvailable;

void DetectMouse();
void ShowMouse();
void HideMouse();
// Around drawing: the pointer is hidden while the screen changes under it, when a mouse is there.
void HidePointer();
void ShowPointer();
// The top of a loop that follows the pointer: takes the next event when it is the pointer's or the
// window's (true, and the event), and leaves a key for the loop's look for one.
bool TakePointerEvent(InputEvent* e);
// The look for a key of a loop that follows the pointer: true when the next event is a key; the
// pointer's and window's events stay for its TakePointerEvent. Without a mouse they are passed
// over, as KeyWaiting does.
bool KeyIsNext();
// TakePointerEvent, then the position and buttons as they stand.
void ReadMouse(int16_t* x, int16_t* y, int16_t* buttons);
void PlaceMouse(int16_t x, int16_t y);
// The position and buttons as of the last reading, without taking a new one: what a dialog finds
// when it opens.
void LastMouseState(int16_t* x, int16_t* y, int16_t* buttons);
void ConfineMouseToScreen();
// Whether the pointer is over the window; it can leave it, which a DOS screen never allowed.
bool PointerInWindow();
// The places where the menus and WaitForButtonsUp store the pointer position they read, so that
// their caller sees the pointer where they left it (the editor gives its view's pointer). Null, as
// at the start: nowhere.
void SetPointerPlaces(int16_t* x, int16_t* y);
// ReadMouse whose position also goes to those places.
void ReadMouseToPointer(int16_t* x, int16_t* y, int16_t* buttons);
// Waits until no button is held (or a key is waiting), following the pointer: a menu opened by a
// click then does not take that click's buttons for a choice or a cancel.
void WaitForButtonsUp();
