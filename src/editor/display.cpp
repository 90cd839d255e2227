// Painting the map screen: grid, LineDefs, Vertexes and Things by mode, the menu bar and info bar.
#include "editor/display.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/settings.h"
#include "editor/checks.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "names/names.h"
#include "names/things.h"
#include "platform/clock.h"
#include "platform/meminfo.h"
#include "ui/colours.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Where a screen point lies against the screen widened by a margin: one bit per side.
// Lines whose two ends share a bit cannot reach the screen and are not handed to the kernel.
struct Clip {
    int16_t left, top, right, bottom;
};

uint8_t OutCode(const Clip& clip, int16_t sx, int16_t sy) {
    return (sx < clip.left ? 1 : 0) | (sx > clip.right ? 2 : 0) | (sy < clip.top ? 4 : 0) |
           (sy > clip.bottom ? 8 : 0);
}

Clip ScreenClip(int32_t margin) {
    if (margin > 4096) margin = 4096;
    const auto m = static_cast<int16_t>(margin);
    return {static_cast<int16_t>(-m), static_cast<int16_t>(-m),
            static_cast<int16_t>(graphics.screenMaxX + m),
            static_cast<int16_t>(graphics.screenMaxY + m)};
}

// Every Vertex's screen point and out code, transformed once per paint instead of once per
// LineDef end; kept between paints to spare the allocation.
struct ScreenVertex {
    int16_t x, y;
    uint8_t code;
};
std::vector<ScreenVertex> screenVertexes;

void ComputeScreenVertexes(const Clip& clip) {
    screenVertexes.resize(static_cast<size_t>(level.vertexCount > 0 ? level.vertexCount : 0));
    for (int16_t n = 0; n < level.vertexCount; n++) {
        const Vertex& v = level.vertexes[n];
        ScreenVertex& s = screenVertexes[n];
        s.x = ToScreenX(v.x);
        s.y = ToScreenY(v.y);
        s.code = OutCode(clip, s.x, s.y);
    }
}

int16_t ByImpassable(const LineDef& line) {
    return (line.flags & 1) ? WHITE : LIGHT_GREY;
}

// The colour one side gives in Sectors mode, or -1 when that side leaves the colour alone.
int16_t SideColour(int16_t sector) {
    if (sector < 0) return LIGHT_RED; // none, or a reference to nothing, which is as bad
    if (level.sectors[sector].tag > 0) return LIGHT_GREEN;
    if (level.sectors[sector].type > 0) return LIGHT_CYAN;
    return -1;
}

int16_t SectorsModeColour(const LineDef& line) {
    int16_t colour = SideColour(SectorOfSideDef(line.firstSideDef));
    if (colour < 0) colour = ByImpassable(line);
    if (line.secondSideDef >= 0) {
        const int16_t second = SideColour(SectorOfSideDef(line.secondSideDef));
        if (second >= 0) colour = second;
    }
    return colour;
}

int16_t LineDefColour(ObjectType mode, const LineDef& line) {
    switch (mode) {
    case OT_VERTEXES:
        return LIGHT_GREY;
    case OT_LINEDEFS:
        if (line.type > 0) return line.sectorTag > 0 ? LIGHT_MAGENTA : LIGHT_GREEN;
        return line.sectorTag > 0 ? LIGHT_RED : ByImpassable(line);
    case OT_SECTORS:
        return SectorsModeColour(line);
    default:
        return ByImpassable(line);
    }
}

void PaintGrid(int16_t gridStep) {
    // Lines go from a multiple of the step left of and below the screen to one beyond its right
    // and top edges, so that they cover the top rows too. The loops run in 32 bits so that a
    // view at the edge of the map's 16-bit range ends instead of wrapping around forever.
    const int32_t mask = ~(static_cast<int32_t>(gridStep) - 1);
    const int32_t x0 = ToMapX(0) & mask;
    const int32_t x1 = (ToMapX(graphics.screenMaxX) + gridStep) & mask;
    const int32_t y0 = (ToMapY(graphics.screenMaxY) - gridStep) & mask;
    const int32_t y1 = (ToMapY(0) + gridStep) & mask;
    const auto Fit = [](int32_t v) {
        return static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
    };
    const int16_t lowY = Fit(y0), highY = Fit(y1), lowX = Fit(x0), highX = Fit(x1);
    SetDrawColour(BLUE);
    // -32768 is a multiple of every step, so clamping the start keeps the lines on the grid.
    for (int32_t x = lowX; x <= x1 && x <= 32767; x += gridStep)
        MapLine(static_cast<int16_t>(x), lowY, static_cast<int16_t>(x), highY);
    for (int32_t y = lowY; y <= y1 && y <= 32767; y += gridStep)
        MapLine(lowX, static_cast<int16_t>(y), highX, static_cast<int16_t>(y));
}

void PaintLineDefs(ObjectType mode) {
    // Sectors mode's colours read the SideDefs and the Sectors too.
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS, OT_VERTEXES});
    // The barbs of Vertexes mode's arrow heads end up to 8 * sqrt(5) (under 18) map units from
    // the end Vertex.
    ComputeScreenVertexes(ScreenClip(static_cast<int32_t>(18 * view.viewScale) + 2));
    // Below scale 1/8 an arrow head's barbs are 8 * scale < 1 pixel long and truncate to the end
    // pixel, which the line itself has already painted.
    const bool headsHaveLength = 8 * view.viewScale >= 1;
    int16_t colour = -1;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& line = level.linedefs[n];
        if (!IsVertexNumber(line.startVertex) || !IsVertexNumber(line.endVertex)) continue;
        const ScreenVertex& a = screenVertexes[line.startVertex];
        const ScreenVertex& b = screenVertexes[line.endVertex];
        if (a.code & b.code) continue;
        const int16_t wanted = LineDefColour(mode, line);
        if (wanted != colour) SetDrawColour(colour = wanted);
        if (mode == OT_VERTEXES && headsHaveLength) {
            const Vertex& start = level.vertexes[line.startVertex];
            const Vertex& end = level.vertexes[line.endVertex];
            MapVector(start.x, start.y, end.x, end.y);
        } else {
            ScreenLine(a.x, a.y, b.x, b.y); // what MapLine draws, without transforming again
        }
    }
}

// A map line, unless both its ends lie beyond one edge of the screen. The ends are tested where
// the transforms put them: a 16-bit wrap can send one end of a short line across the screen.
void VisibleMapLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const auto mx1 = static_cast<int16_t>(x1), my1 = static_cast<int16_t>(y1);
    const auto mx2 = static_cast<int16_t>(x2), my2 = static_cast<int16_t>(y2);
    const Clip screen = ScreenClip(0);
    if (OutCode(screen, ToScreenX(mx1), ToScreenY(my1)) &
        OutCode(screen, ToScreenX(mx2), ToScreenY(my2)))
        return;
    MapLine(mx1, my1, mx2, my2);
}

void PaintVertexes() {
    const KeepInMemory held({OT_VERTEXES});
    SetDrawColour(LIGHT_GREEN);
    for (int16_t n = 0; n < level.vertexCount; n++) {
        const int32_t x = level.vertexes[n].x, y = level.vertexes[n].y;
        VisibleMapLine(x - 7, y - 7, x + 7, y + 7);
        // When the cross is at most one pixel wide or high, the second stroke covers the same
        // pixels as the first.
        if (ToScreenX(static_cast<int16_t>(x - 7)) != ToScreenX(static_cast<int16_t>(x + 7)) &&
            ToScreenY(static_cast<int16_t>(y - 7)) != ToScreenY(static_cast<int16_t>(y + 7)))
            VisibleMapLine(x + 7, y - 7, x - 7, y + 7);
    }
}

void PaintThings(ObjectType mode) {
    const KeepInMemory held({OT_THINGS});
    if (mode != OT_THINGS) SetDrawColour(LIGHT_GREY);
    for (int16_t n = 0; n < level.thingCount; n++) {
        const Thing& thing = level.things[n];
        const int32_t x = thing.x, y = thing.y;
        const int32_t r = mode == OT_THINGS ? ThingMapRadius(thing.type) : 7;
        if (mode == OT_THINGS) SetDrawColour(ThingMapColour(thing.type));
        VisibleMapLine(x - r, y, x + r, y);
        VisibleMapLine(x, y - r, x, y + r);
        if (mode != OT_THINGS) continue;
        // The circle is drawn around the centre's screen point.
        const Clip near = ScreenClip(static_cast<int32_t>(r * view.viewScale) + 2);
        if (OutCode(near, ToScreenX(thing.x), ToScreenY(thing.y)) == 0)
            MapCircle(thing.x, thing.y, static_cast<int16_t>(r));
    }
}

void PaintMenuBar() {
    const int16_t maxX = graphics.screenMaxX;
    RaisedBox(0, 0, maxX, 16);
    SetDrawColour(WHITE);
    ScreenText(20, 4, "File  Edit  Search  Modes  Misc  Objects  Check");
    ScreenText(20, 6, "_     _     _       _       _    _        _    ");
    ScreenText(static_cast<int16_t>(maxX - 45), 4, "Help");
    ScreenText(static_cast<int16_t>(maxX - 45), 6, "_   ");
}

// The readout's figure in bytes; where the screen is too narrow for all its digits (a modern
// machine has gigabytes where the text was laid out for kilobytes), in the first unit of K, M
// and G that keeps it clear of the scale readout.
void PaintFreeMemory(int16_t x, int16_t y, int16_t limitX) {
    const uint64_t bytes = AvailableMemoryBytes();
    SetDrawColour(bytes < 20000 ? LIGHT_RED : (bytes < 50000 ? RED : BLACK));
    char text[40];
    std::snprintf(text, sizeof text, "Free mem: %lu", static_cast<unsigned long>(bytes));
    static const char units[] = "KMG";
    uint64_t figure = bytes;
    for (const char* unit = units;
         *unit && x + 8 * static_cast<int32_t>(std::strlen(text)) > limitX; unit++) {
        figure /= 1024;
        std::snprintf(text, sizeof text, "Free mem: %lu%c", static_cast<unsigned long>(figure),
                      *unit);
    }
    ScreenText(x, y, "%s", text);
}

struct InfoBarNotice {
    char text[64] = "";
    double until = 0;
} notice;

bool NoticeShown() {
    return notice.text[0] != 0 && SteadySeconds() < notice.until;
}

void PaintInfoBar(ObjectType mode, int16_t gridStep) {
    const int16_t maxX = graphics.screenMaxX, maxY = graphics.screenMaxY;
    const auto textY = static_cast<int16_t>(maxY - 8);
    RaisedBox(0, static_cast<int16_t>(maxY - 11), maxX, maxY);
    char name[9] = {};
    if (level.levelEntry != nullptr) std::memcpy(name, level.levelEntry->entry.name, 8);
    const char* mark = level.geometryChanged == 1 ? " #" : (level.levelChanged == 1 ? " *" : "");
    if (NoticeShown())
        ScreenText(5, textY, "%s", notice.text);
    else
        ScreenText(5, textY, "Editing %s on %s%s", EditModeTitle(mode), name, mark);
    const auto scaleX = static_cast<int16_t>(maxX - 176);
    if (view.viewScale < 1)
        ScreenText(scaleX, textY, "Scale: 1/%d  Grid: %d",
                   static_cast<int>(1.0 / static_cast<double>(view.viewScale) + 0.5), gridStep);
    else
        ScreenText(scaleX, textY, "Scale: %d/1  Grid: %d", static_cast<int>(view.viewScale),
                   gridStep);
    const int16_t memX =
        static_cast<int16_t>(graphics.screenMidX - (mode == OT_LINEDEFS ? 10 : 50));
    PaintFreeMemory(memX, textY, static_cast<int16_t>(scaleX - 8));
}

} // namespace

void PaintMap(ObjectType mode, int16_t gridStep, int16_t gridVisible) {
    ClearGraphicsScreen();
    if (gridVisible == 1 && gridStep > 0) PaintGrid(gridStep);
    PaintLimitHeat();
    PaintLineDefs(mode);
    if (mode == OT_VERTEXES) PaintVertexes();
    PaintThings(mode);
    PaintMenuBar();
    if (settings.infobar == 1) PaintInfoBar(mode, gridStep);
}

void ShowInfoBarNotice(const char* text, double seconds) {
    std::snprintf(notice.text, sizeof notice.text, "%s", text);
    notice.until = SteadySeconds() + seconds;
}

bool InfoBarNoticeExpired() {
    if (notice.text[0] == 0 || NoticeShown()) return false;
    notice.text[0] = 0;
    return true;
}

void ShowPointerPosition() {
    const int16_t maxX = graphics.screenMaxX;
    HidePointer();
    SetDrawColour(LIGHT_GREY);
    ScreenBar(static_cast<int16_t>(maxX - 170), 4, static_cast<int16_t>(maxX - 50), 12);
    SetDrawColour(BLUE);
    ScreenText(static_cast<int16_t>(maxX - 170), 4, "%d, %d", ToMapX(view.pointerX),
               ToMapY(view.pointerY));
    ShowPointer();
}
