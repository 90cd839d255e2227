// The mouse: presence, the show/hide counter, position and buttons.
#pragma once
#include <cstdint>

extern int16_t mouseAvailable;

void DetectMouse();
void ShowMouse();
void HideMouse();
void ReadMouse(int16_t* x, int16_t* y, int16_t* buttons);
void PlaceMouse(int16_t x, int16_t y);
void ConfineMouseToScreen();
