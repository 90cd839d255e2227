// The mouse: presence, the show/hide counter, position and buttons.
#pragma once
#include <cstdint>

extern int16_t mouseAvailable;

void DetectMouse();
void ShowMouse();
void HideMouse();
void ReadMouse(int16_t* x, int16_t* y, int16_t* buttons);
void PlaceMouse(int16_t x, int16_t y);
// The position and buttons as of the last reading, without taking a new one: what a dialog finds
// when it opens.
void LastMouseState(int16_t* x, int16_t* y, int16_t* buttons);
void ConfineMouseToScreen();
// Whether the pointer is over the window; it can leave it, which a DOS screen never allowed.
bool PointerInWindow();
// The wheel steps that came with the last ReadMouse: 1 away from the user, -1 towards, 0 none.
int16_t WheelSteps();
