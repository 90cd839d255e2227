// Graphics layer: modes, the 16-colour scheme, drawing primitives in screen pixels.
#pragma once
#include <cstdint>

struct GraphicsState {
    int16_t graphicsMode = 0; // 0 text, 2 VGA 16 colours, negative: 256-colour mode
    int16_t firstEntry = 1;
    int16_t bgiDriver = 0;
    int16_t bgiMode = 0;
    int16_t pictureDriver = -1;
    int16_t textX = 0;
    int16_t textY = 0;
    int16_t screenMaxX = 0;
    int16_t screenMaxY = 0;
    int16_t screenMidX = 0;
    int16_t screenMidY = 0;
};

extern GraphicsState graphics;

void EnterGraphics();
void LeaveGraphics();
// Follows a window the user resized or maximized: the screen takes the window's size at the
// pixel scale (the setting `pixelscale`, else the scale the window opened at), at least 640x480.
// True when the screen changed size (the caller repaints). The size is kept for the next
// EnterGraphics in the same mode.
bool FollowWindowSize();
int16_t EnterPictureMode();
int16_t LeavePictureMode();
// True while EnterPictureMode's 320x200 picture driver runs (not a user driver's mode 1, nor the
// 16-colour fallback of a failed picture driver).
bool PictureDriverActive();
void ClearGraphicsScreen();
void SetDrawColour(int16_t colour);
int16_t PaletteIndexOf(int16_t colour);
void LoadGamePalette(int16_t number);

// Write mode and line style for the marks: exclusive-or drawing and 3-pixel lines.
void SetXorMode(bool on);
void SetThickLines(bool on);

void ScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ScreenCircle(int16_t x, int16_t y, int16_t radius);
void ScreenBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void RaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SunkenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ProgressMeter(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float fraction);
void ScreenText(int16_t x, int16_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The drawn pointer at (px, py), exclusive-or so that a second call erases it: ruler 0 the cross,
// ruler 1 the ruler, whose circles and lines measure map units at `scale` screen pixels per unit.
void PointerMark(int16_t px, int16_t py, float scale, int16_t ruler);
