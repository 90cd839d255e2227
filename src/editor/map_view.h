// The editor's map view: the map point at the screen centre, the scale and the pointer, the
// transforms between map and screen, and drawing in map coordinates.
#pragma once
#include <cstdint>

struct MapView {
    int16_t pointerY = 0;
    int16_t pointerX = 0;
    int16_t viewY = 0;
    int16_t viewX = 0;
    float viewScale = 1.0f;
};

extern MapView view;

int16_t ToScreenX(int16_t mapX);
int16_t ToScreenY(int16_t mapY);
int16_t ToMapX(int16_t screenX);
int16_t ToMapY(int16_t screenY);

void MapLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MapCircle(int16_t x, int16_t y, int16_t radius);
void MapVector(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MapArrow(int16_t x, int16_t y, uint16_t angle);
// The drawn pointer (ruler 0: the cross) or the ruler (1) at the view's pointer and in its scale,
// with the mouse pointer hidden. Exclusive-or: the same call draws and erases it.
void ViewPointerMark(int16_t ruler);
