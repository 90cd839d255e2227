// Geometry built from the selection: LineDefs drawn through Vertexes, a Sector on LineDefs.
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/memory.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "objects/selection.h"

int16_t LineDefBetween(int16_t from, int16_t to) {
    const KeepInMemory held({OT_LINEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        if ((l.startVertex == from && l.endVertex == to) ||
            (l.startVertex == to && l.endVertex == from))
            return n;
    }
    if (!AddObject(OT_LINEDEFS, -1, 0, 0)) return -1;
    const KeepInMemory held2({OT_LINEDEFS});
    const auto added = int16_t(level.linedefCount - 1);
    level.linedefs[added].startVertex = from;
    level.linedefs[added].endVertex = to;
    return added;
}

int16_t DrawLineDefs(SelectionList* list, bool close) {
    const int32_t count = SelectionLength(*list);
    if (count < 2) return -1;
    const bool closing = close && count >= 3;
    if (!RoomForObjects(OT_LINEDEFS, closing ? count : count - 1)) return -1;
    const int16_t first = (*list)->objnum;
    int16_t drawn = -1;
    SelectionEntry** link = list;
    while ((*link)->next != nullptr) {
        SelectionEntry* e = *link;
        drawn = e->objnum = LineDefBetween(e->next->objnum, e->objnum);
        link = &e->next;
    }
    SelectionEntry* last = *link;
    if (closing) return last->objnum = LineDefBetween(first, last->objnum);
    // This entry alone goes: an earlier one may hold a LineDef of the same number.
    *link = nullptr;
    MemFree(last);
    return drawn;
}

namespace {

// Whether the point lies inside the polygons that the listed LineDefs make (even-odd rule: a
// ray to the east crosses their lines an odd number of times).
bool InsideLineDefs(SelectionList list, double px, double py) {
    bool inside = false;
    for (SelectionEntry* e = list; e != nullptr; e = e->next) {
        const LineDef& l = level.linedefs[e->objnum];
        const Vertex &a = level.vertexes[l.startVertex], &b = level.vertexes[l.endVertex];
        if ((a.y > py) == (b.y > py)) continue;
        const double x = a.x + (py - a.y) * (b.x - a.x) / double(b.y - a.y);
        if (x > px) inside = !inside;
    }
    return inside;
}

// A LineDef's first side is on its right. One without SideDefs whose right side faces away
// from the inside of the listed LineDefs (a room drawn counter-clockwise) is turned around, so
// that the Sector built on them lies inside.
void FaceInside(SelectionList list) {
    for (SelectionEntry* e = list; e != nullptr; e = e->next) {
        LineDef& l = level.linedefs[e->objnum];
        if (l.firstSideDef >= 0 || l.secondSideDef >= 0) continue;
        const Vertex &a = level.vertexes[l.startVertex], &b = level.vertexes[l.endVertex];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length == 0) continue;
        // Half a map unit to the right of the middle.
        const double px = (a.x + b.x) / 2.0 + 0.5 * dy / length;
        const double py = (a.y + b.y) / 2.0 - 0.5 * dx / length;
        if (InsideLineDefs(list, px, py)) continue;
        std::swap(l.startVertex, l.endVertex);
        level.geometryChanged = 1;
    }
}

} // namespace

int16_t BuildSector(SelectionList* list) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    for (SelectionEntry* e = *list; e != nullptr; e = e->next) {
        if (FirstSideDefOf(e->objnum) >= 0 && SecondSideDefOf(e->objnum) >= 0) {
            char line2[128];
            FormatLine(line2, "LineDef #%d already has two SideDefs", e->objnum);
            Refuse("Error: cannot add the new Sector", line2);
            return -1;
        }
    }
    if (!RoomForObjects(OT_SECTORS, 1) || !RoomForObjects(OT_SIDEDEFS, SelectionLength(*list)))
        return -1;
    {
        const KeepInMemory geometry({OT_LINEDEFS, OT_VERTEXES});
        FaceInside(*list);
    }
    AddObject(OT_SECTORS, -1, 0, 0);
    const auto sector = int16_t(level.sectorCount - 1);
    for (SelectionEntry* e = *list; e != nullptr; e = e->next) {
        AddObject(OT_SIDEDEFS, -1, 0, 0);
        const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
        const auto side = int16_t(level.sidedefCount - 1);
        level.sidedefs[side].sector = sector;
        LineDef& l = level.linedefs[e->objnum];
        const int16_t firstSide = FirstSideDefOf(e->objnum);
        if (firstSide < 0) {
            l.firstSideDef = side;
            continue;
        }
        if (const int16_t other = SectorOfSideDef(firstSide); other >= 0) {
            Sector& made = level.sectors[sector];
            const Sector& beside = level.sectors[other];
            made.floorHeight = beside.floorHeight;
            made.ceilingHeight = beside.ceilingHeight;
            std::copy(beside.floorTexture, beside.floorTexture + 8, made.floorTexture);
            std::copy(beside.ceilingTexture, beside.ceilingTexture + 8, made.ceilingTexture);
            made.lightLevel = beside.lightLevel;
        }
        l.secondSideDef = side;
        l.flags = LINEDEF_TWO_SIDED;
        SetTextureName(level.sidedefs[firstSide].normalTexture, "-");
        SetTextureName(level.sidedefs[side].normalTexture, "-");
    }
    ClearSelection(list);
    SelectObject(list, sector);
    return sector;
}
