// Object marks drawn in exclusive-or mode, so that drawing a mark twice restores the map.
#include "editor/marks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/map_view.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "names/things.h"
#include "ui/graphics.h"

namespace {

// The square around a point, each edge drawn in the same turn (left up, top right, right down,
// bottom left) so that the pixels of a mark never depend on how it was reached.
void MarkSquare(int32_t x, int32_t y, int32_t half) {
    const auto x0 = static_cast<int16_t>(x - half), x1 = static_cast<int16_t>(x + half);
    const auto y0 = static_cast<int16_t>(y - half), y1 = static_cast<int16_t>(y + half);
    MapLine(x0, y0, x0, y1);
    MapLine(x0, y1, x1, y1);
    MapLine(x1, y1, x1, y0);
    MapLine(x1, y0, x0, y0);
}

void MarkThing(int16_t number) {
    const KeepInMemory held({OT_THINGS});
    const Thing& thing = level.things[number];
    const int32_t half = (3 * ThingMapRadius(thing.type)) / 2;
    MarkSquare(thing.x, thing.y, half);
    // Degrees to 1/65536 turns; the product wraps like the stored 16-bit angle does.
    MapArrow(thing.x, thing.y, static_cast<uint16_t>(thing.angle * 182));
}

// The LineDef itself: a tick on the side of its first SideDef and the line drawn thick.
void DrawLineDefMark(int16_t number) {
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
    const LineDef& line = level.linedefs[number];
    const Vertex& start = level.vertexes[line.startVertex];
    const Vertex& end = level.vertexes[line.endVertex];
    // Sums in 32 bits: the midpoint of two far-apart Vertexes must not wrap.
    const int32_t midX = (start.x + end.x) / 2, midY = (start.y + end.y) / 2;
    // A tick a third of the length long, pointing to the side of the first SideDef; always thin,
    // whatever was drawn before (a Sector's thick outline, when this is a LineDef it links to).
    SetThickLines(false);
    MapLine(static_cast<int16_t>(midX), static_cast<int16_t>(midY),
            static_cast<int16_t>(midX + (end.y - start.y) / 3),
            static_cast<int16_t>(midY + (start.x - end.x) / 3));
    SetThickLines(true);
    MapVector(start.x, start.y, end.x, end.y);
}

void MarkLineDef(int16_t number, int16_t colour) {
    DrawLineDefMark(number);
    const KeepInMemory held({OT_LINEDEFS});
    const int16_t tag = level.linedefs[number].sectorTag;
    if (colour == MARK_TAG_LINKED || tag < 1) return;
    // The linked marks change the arrays in memory: look each Sector up afresh.
    for (int16_t sector = 0; sector < level.sectorCount; sector++) {
        const KeepInMemory held2({OT_SECTORS});
        if (level.sectors[sector].tag == tag) MarkObject(OT_SECTORS, sector, MARK_TAG_LINKED);
    }
}

void MarkSector(int16_t number, int16_t colour) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES});
    SetThickLines(true);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& line = level.linedefs[n];
        if (SectorOfSideDef(line.firstSideDef) != number &&
            SectorOfSideDef(line.secondSideDef) != number)
            continue;
        const Vertex& start = level.vertexes[line.startVertex];
        const Vertex& end = level.vertexes[line.endVertex];
        MapLine(start.x, start.y, end.x, end.y);
    }
    const KeepInMemory held2({OT_SECTORS});
    const int16_t tag = level.sectors[number].tag;
    if (colour == MARK_TAG_LINKED || tag < 1) return;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const KeepInMemory held3({OT_LINEDEFS});
        if (level.linedefs[n].sectorTag == tag) MarkObject(OT_LINEDEFS, n, MARK_TAG_LINKED);
    }
}

// Marks drawn twice cancel out (exclusive-or) whatever came between, so a whole selection is
// marked with one walk over the LineDefs: each line is drawn as many times as the marks one by
// one would draw it, counted modulo 2. `odd` tells which Sectors are marked an odd number of
// times.
void MarkSectorsAtOnce(const std::vector<uint8_t>& odd, int16_t colour) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES});
    auto marked = [&](int16_t sector) { return sector >= 0 && odd[size_t(sector)] != 0; };
    SetXorMode(true);
    SetDrawColour(colour);
    SetThickLines(true);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& line = level.linedefs[n];
        const int16_t first = SectorOfSideDef(line.firstSideDef);
        const int16_t second = SectorOfSideDef(line.secondSideDef);
        // A Sector's mark draws each of its LineDefs once, even one with both sides in it.
        const int times = marked(first) + (second != first && marked(second));
        if (times % 2 == 0) continue;
        const Vertex& start = level.vertexes[line.startVertex];
        const Vertex& end = level.vertexes[line.endVertex];
        MapLine(start.x, start.y, end.x, end.y);
    }
    SetThickLines(false);
    SetXorMode(false);
}

// Which tags (1 and up) the listed Sectors' or LineDefs' tags name an odd number of times: the
// objects of those tags get an odd number of linked marks. Numbers out of range mark nothing.
std::vector<uint8_t> OddTags(ObjectType kind, SelectionList selection) {
    std::vector<uint8_t> odd(size_t(INT16_MAX) + 1, 0);
    const KeepInMemory held({kind});
    for (SelectionEntry* entry = selection; entry != nullptr; entry = entry->next) {
        const int16_t n = entry->objnum;
        int16_t tag = 0;
        if (kind == OT_SECTORS && IsSectorNumber(n)) tag = level.sectors[n].tag;
        if (kind == OT_LINEDEFS && IsLineDefNumber(n)) tag = level.linedefs[n].sectorTag;
        if (tag >= 1) odd[size_t(tag)] ^= 1;
    }
    return odd;
}

void MarkSelectedSectors(SelectionList selection) {
    std::vector<uint8_t> odd(size_t(std::max<int16_t>(level.sectorCount, 0)), 0);
    for (SelectionEntry* entry = selection; entry != nullptr; entry = entry->next)
        if (IsSectorNumber(entry->objnum)) odd[size_t(entry->objnum)] ^= 1;
    MarkSectorsAtOnce(odd, MARK_SELECTED);
    const std::vector<uint8_t> tags = OddTags(OT_SECTORS, selection);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        int16_t tag = 0;
        {
            const KeepInMemory held({OT_LINEDEFS});
            tag = level.linedefs[n].sectorTag;
        }
        if (tag >= 1 && tags[size_t(tag)]) MarkObject(OT_LINEDEFS, n, MARK_TAG_LINKED);
    }
}

void MarkSelectedLineDefs(SelectionList selection) {
    SetXorMode(true);
    SetDrawColour(MARK_SELECTED);
    for (SelectionEntry* entry = selection; entry != nullptr; entry = entry->next) {
        if (!IsLineDefNumber(entry->objnum)) continue;
        DrawLineDefMark(entry->objnum);
    }
    SetThickLines(false);
    SetXorMode(false);
    const std::vector<uint8_t> tags = OddTags(OT_LINEDEFS, selection);
    std::vector<uint8_t> linked(size_t(std::max<int16_t>(level.sectorCount, 0)), 0);
    {
        const KeepInMemory held({OT_SECTORS});
        for (int16_t n = 0; n < level.sectorCount; n++) {
            const int16_t tag = level.sectors[n].tag;
            linked[size_t(n)] = tag >= 1 && tags[size_t(tag)];
        }
    }
    MarkSectorsAtOnce(linked, MARK_TAG_LINKED);
}

} // namespace

void MarkObject(ObjectType kind, int16_t number, int16_t colour) {
    SetXorMode(true);
    SetDrawColour(colour);
    switch (kind) {
    case OT_THINGS:
        if (number >= 0 && number < level.thingCount) MarkThing(number);
        break;
    case OT_LINEDEFS:
        if (IsLineDefNumber(number)) MarkLineDef(number, colour);
        break;
    case OT_VERTEXES:
        if (IsVertexNumber(number)) {
            const KeepInMemory held({OT_VERTEXES});
            MarkSquare(level.vertexes[number].x, level.vertexes[number].y, 14);
        }
        break;
    case OT_SECTORS:
        if (IsSectorNumber(number)) MarkSector(number, colour);
        break;
    default:
        break;
    }
    SetThickLines(false);
    SetXorMode(false);
}

void MarkSelection(ObjectType kind, SelectionList selection) {
    switch (kind) {
    case OT_SECTORS:
        MarkSelectedSectors(selection);
        break;
    case OT_LINEDEFS:
        MarkSelectedLineDefs(selection);
        break;
    default:
        for (SelectionEntry* entry = selection; entry != nullptr; entry = entry->next)
            MarkObject(kind, entry->objnum, MARK_SELECTED);
        break;
    }
}
