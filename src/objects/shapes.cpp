// Ready-made shapes at a map point: rectangles and regular polygons, as a Sector or a pillar.
#include <cmath>
#include <cstdint>

#include "level/level.h"
#include "level/swap.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "objects/shapes.h"

namespace {

constexpr int32_t kMostObjects = 32767;

// A shape needs n Vertexes, n LineDefs, n SideDefs and perhaps a Sector: refused up front when
// the level cannot take them all, so that no half-made shape is left behind.
bool RoomForShape(int16_t n, bool newSector) {
    if (level.vertexCount + n > kMostObjects || level.linedefCount + n > kMostObjects ||
        level.sidedefCount + n > kMostObjects || (newSector && level.sectorCount >= kMostObjects)) {
        Refuse("The level has no room for another shape.", nullptr);
        return false;
    }
    return true;
}

// The n LineDefs of a shape whose Vertexes are the last n added, in order P0..P(n-1). Outside
// every Sector (s = -1) a new Sector is made and the LineDefs run clockwise, their first sides
// facing it; inside Sector s they run counter-clockwise, facing s, as a pillar.
void JoinShape(int16_t n, int16_t s) {
    const int16_t first = int16_t(level.vertexCount - n);
    if (s < 0) AddObject(OT_SECTORS, -1, 0, 0);
    for (int16_t i = 0; i < n; i++) {
        int16_t from, to;
        if (s < 0) {
            from = int16_t(first + (i == 0 ? 0 : n - i));
            to = int16_t(first + (n - 1 - i));
        } else {
            from = int16_t(first + i);
            to = int16_t(first + (i + 1) % n);
        }
        AddObject(OT_LINEDEFS, -1, 0, 0);
        const KeepInMemory held({OT_LINEDEFS});
        LineDef& l = level.linedefs[level.linedefCount - 1];
        l.startVertex = from;
        l.endVertex = to;
        l.firstSideDef = level.sidedefCount;
        AddObject(OT_SIDEDEFS, -1, 0, 0);
        if (s >= 0) {
            const KeepInMemory held2({OT_SIDEDEFS});
            level.sidedefs[level.sidedefCount - 1].sector = s;
        }
    }
    level.levelChanged = 1;
    level.geometryChanged = 1;
}

} // namespace

void PolygonVertices(int16_t x, int16_t y, int16_t count, int16_t radius) {
    const double fullTurnX = 6.28, fullTurnY = 6.2832; // as the shapes have always been drawn
    for (int16_t i = 0; i < count; i++) {
        const long double dx = (long double)radius * cosl((long double)i * fullTurnX / count);
        const long double dy = sinl((long double)i * fullTurnY / count) * (long double)radius;
        AddObject(OT_VERTEXES, -1, int16_t(x + int16_t(int32_t(dx))),
                  int16_t(y + int16_t(int32_t(dy))));
    }
}

void InsertRectangle(int16_t px, int16_t py, int16_t width, int16_t height, int16_t sector) {
    if (width < 8) width = 8;
    if (height < 8) height = 8;
    if (!RoomForShape(4, sector < 0)) return;
    const int16_t x0 = int16_t(px - width / 2), y0 = int16_t(py - height / 2);
    AddObject(OT_VERTEXES, -1, x0, y0);
    AddObject(OT_VERTEXES, -1, int16_t(x0 + width), y0);
    AddObject(OT_VERTEXES, -1, int16_t(x0 + width), int16_t(y0 + height));
    AddObject(OT_VERTEXES, -1, x0, int16_t(y0 + height));
    JoinShape(4, sector);
}

void InsertPolygon(int16_t px, int16_t py, int16_t sides, int16_t radius, int16_t sector) {
    if (sides < 3) sides = 3;
    if (radius < 8) radius = 8;
    if (!RoomForShape(sides, sector < 0)) return;
    PolygonVertices(px, py, sides, radius);
    JoinShape(sides, sector);
}
