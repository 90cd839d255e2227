// The editor's map view: transforms between map and screen, drawing in map coordinates.
#include "editor/map_view.h"

#include <cmath>

#include "ui/graphics.h"
#include "ui/mouse.h"

MapView view;

// The products and quotients below are exact enough in double precision to truncate exactly
// as in extended precision: a 16-bit difference times or over a single-precision scale is never
// within 2^-15 relative of an integer without being one.
int16_t ToScreenX(int16_t mapX) {
    int16_t d = int16_t(mapX - view.viewX);
    return int16_t(graphics.screenMidX + int32_t(double(d) * double(view.viewScale)));
}

int16_t ToScreenY(int16_t mapY) {
    int16_t d = int16_t(view.viewY - mapY);
    return int16_t(graphics.screenMidY + int32_t(double(d) * double(view.viewScale)));
}

int16_t ToMapX(int16_t screenX) {
    int16_t d = int16_t(screenX - graphics.screenMidX);
    return int16_t(view.viewX + int32_t(double(d) / double(view.viewScale)));
}

int16_t ToMapY(int16_t screenY) {
    int16_t d = int16_t(graphics.screenMidY - screenY);
    return int16_t(view.viewY + int32_t(double(d) / double(view.viewScale)));
}

void MapLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ScreenLine(ToScreenX(x1), ToScreenY(y1), ToScreenX(x2), ToScreenY(y2));
}

void MapCircle(int16_t x, int16_t y, int16_t radius) {
    ScreenCircle(ToScreenX(x), ToScreenY(y), int16_t(int32_t(double(radius) * view.viewScale)));
}

void MapVector(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t sx1 = ToScreenX(x1), sy1 = ToScreenY(y1);
    int16_t sx2 = ToScreenX(x2), sy2 = ToScreenY(y2);
    int16_t ddx = int16_t(sx1 - sx2), ddy = int16_t(sy1 - sy2);
    double r = std::hypot(double(ddx), double(ddy));
    int16_t a = 0, b = 0;
    if (r >= 1) {
        a = int16_t(int32_t(ddx * 8 / r * view.viewScale));
        b = int16_t(int32_t(ddy * 8 / r * view.viewScale));
    }
    ScreenLine(sx1, sy1, sx2, sy2);
    int16_t px = int16_t(sx2 + 2 * a), py = int16_t(sy2 + 2 * b);
    ScreenLine(int16_t(px - b), int16_t(py + a), sx2, sy2);
    ScreenLine(int16_t(px + b), int16_t(py - a), sx2, sy2);
}

void MapArrow(int16_t x, int16_t y, uint16_t angle) {
    double radians = angle / 10430.37835;
    int16_t ex = int16_t(x + int32_t(std::cos(radians) * 50));
    int16_t ey = int16_t(y + int32_t(std::sin(radians) * 50));
    MapVector(x, y, ex, ey);
}

void ViewPointerMark(int16_t ruler) {
    HideMouse();
    PointerMark(view.pointerX, view.pointerY, view.viewScale, ruler);
    ShowMouse();
}
