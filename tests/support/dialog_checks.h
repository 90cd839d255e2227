// Checking dialogs on the headless screen: text in a colour, raised and sunken boxes.
#pragma once
#include <string>

// Empty when `text` stands at (x, y) with its glyph pixels in `colour` and, when background is
// not negative, the rest of its 8x8 cells in `background`; else the first difference.
std::string TextDiff(int x, int y, const std::string& text, int colour, int background = -1);

// Empty when (x1, y1)-(x2, y2) has the corners of a raised (or sunken) box and the pixels just
// outside its corners are `outside`; else the first difference.
std::string BoxDiff(int x1, int y1, int x2, int y2, bool raised = true, int outside = 0);
