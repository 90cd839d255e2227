// Reading the headless framebuffer in tests: text in the display font, pixel counts, set-up.
#pragma once
#include <cstdint>
#include <string>

#include "platform/kernel.h" // GrPixel for single pixels

// Leaves any graphics mode and enters it afresh as on the program's first entry; video 0 gives
// the 640x480 16-colour mode, in which colour numbers are the pixels themselves. The model's
// questions are answered by the dialogs on that screen, as in the editor, until StopTestGraphics.
void StartTestGraphics(int16_t video = 0);
void StopTestGraphics();

// The pixel that colour number `colour` leaves in the current mode.
uint8_t PixelOfColour(int16_t colour);

// The `length` characters whose 8x8 cells start at (x, y), read from the pixels of `colour`:
// a cell matches a character when its pixels of that colour are exactly the glyph's. Cells that
// match nothing read as '\x7f'.
std::string ReadScreenText(int16_t x, int16_t y, size_t length, int16_t colour);

// Pixels of `colour` in the rectangle (x0, y0)-(x1, y1), bounds included.
int CountPixels(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour);
// Pixels that are not the background (pixel 0) in the rectangle.
int CountPainted(int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// StartTestGraphics with the view on (0, 0) at scale 1 and the pointer at the screen centre.
void StartScaleOneView();
// On the 640x480 screen with the view on (0, 0) at scale 1, the map point (x, y) is the pixel
// (PixelX(x), PixelY(y)) = (319 + x, 239 - y); MapPixel reads it.
int16_t PixelX(int x);
int16_t PixelY(int y);
uint8_t MapPixel(int x, int y);

// The whole framebuffer, for comparing screens before and after.
std::string Framebuffer();
