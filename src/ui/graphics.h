// Graphics layer: modes, the 16-colour scheme, the map view and its transforms, drawing primitives.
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

struct MapView {
    int16_t pointerY = 0;
    int16_t pointerX = 0;
    int16_t viewY = 0;
    int16_t viewX = 0;
    float viewScale = 1.0f;
};

extern GraphicsState graphics;
extern MapView view;

void EnterGraphics();
void LeaveGraphics();
int16_t EnterPictureMode();
int16_t LeavePictureMode();
// True while EnterPictureMode's 320x200 picture driver runs (not a user driver's mode 1, nor the
// 16-colour fallback of a failed picture driver).
bool PictureDriverActive();
void ClearGraphicsScreen();
void SetDrawColour(int16_t colour);
int16_t PaletteIndexOf(int16_t colour);
void LoadGamePalette(int16_t number);

int16_t ToScreenX(int16_t mapX);
int16_t ToScreenY(int16_t mapY);
int16_t ToMapX(int16_t screenX);
int16_t ToMapY(int16_t screenY);

// Write mode and line style for the marks: exclusive-or drawing and 3-pixel lines.
void SetXorMode(bool on);
void SetThickLines(bool on);

void MapLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MapCircle(int16_t x, int16_t y, int16_t radius);
void MapVector(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MapArrow(int16_t x, int16_t y, uint16_t angle);

void ScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ScreenBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void RaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SunkenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ProgressMeter(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float fraction);
void ScreenText(int16_t x, int16_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void PointerMark(int16_t ruler);
