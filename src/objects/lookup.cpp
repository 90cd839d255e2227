// Queries that find level objects on the map: under the pointer, inside a box, facing a side.
#include <cstdlib>
#include <vector>

#include "level/arrays.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/crossing.h"
#include "objects/selection.h"

namespace {

// Edges count as inside. The corners must come ordered (x0 <= x1, y0 <= y1), since a swapped pair
// matches no point at all.
bool InBox(int16_t x, int16_t y, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

void OrderCorners(int16_t* x0, int16_t* y0, int16_t* x1, int16_t* y1) {
    if (*x0 > *x1) std::swap(*x0, *x1);
    if (*y0 > *y1) std::swap(*y0, *y1);
}

// Casts a ray from (cx, cy) toward growing x, keeps the nearest LineDef it crosses and returns the
// Sector on the side of that LineDef facing the point, or -1 when nothing is crossed.
int16_t SectorUnderPoint(int16_t cx, int16_t cy) {
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES, OT_SIDEDEFS});
    int16_t best = -1;
    // Starts one past the level's right bound so that a crossing on the bound itself still wins;
    // held in 32 bits because maxX may be 32767.
    int32_t bestX = int32_t(level.maxX) + 1;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const Vertex& s = StartOf(n);
        const Vertex& e = EndOf(n);
        // An end exactly at cy counts as not above it, so of two LineDefs meeting there, one from
        // y 0 to 64 and one from 64 to 128, just the second is crossed at cy = 64. Horizontal
        // LineDefs drop out here too, which keeps the divisor in CrossingAt from being zero.
        if ((s.y > cy) == (e.y > cy)) continue;
        int32_t x = CrossingAt(s.y, s.x, e.y, e.x, cy);
        // A point lying on a LineDef hits it. Of several crossings at the same x the
        // lowest-numbered LineDef stays.
        if (x >= cx && x < bestX) {
            bestX = x;
            best = n;
        }
    }
    if (best < 0) return -1;
    // The first side is on the right of the direction from start to end. A LineDef running down
    // from (100, 64) to (100, 0) has it toward smaller x, where the point is.
    bool startHigher = StartOf(best).y > EndOf(best).y;
    return SectorOfSideDef(startHigher ? level.linedefs[best].firstSideDef
                                       : level.linedefs[best].secondSideDef);
}

// LineDefTouchesBox without a guard of its own, for the loops that hold one already.
int16_t TouchesBox(int16_t linedef, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    // With both ends outside, a LineDef can still pass through, so it is tested against each edge
    // of the box. For the box 0..10 and the LineDef (-5, 5)-(15, 5), both edgeY passes skip and
    // edgeX = 0 gives y = 5, a hit.
    const Vertex& s = StartOf(linedef);
    const Vertex& e = EndOf(linedef);
    if (InBox(s.x, s.y, x0, y0, x1, y1) || InBox(e.x, e.y, x0, y0, x1, y1)) return 1;
    for (int16_t edgeY : {y0, y1}) {
        if ((s.y > edgeY) == (e.y > edgeY)) continue;
        int32_t x = CrossingAt(s.y, s.x, e.y, e.x, edgeY);
        if (x >= x0 && x <= x1) return 1;
    }
    for (int16_t edgeX : {x0, x1}) {
        if ((s.x > edgeX) == (e.x > edgeX)) continue;
        int32_t y = CrossingAt(s.x, s.y, e.x, e.y, edgeX);
        if (y >= y0 && y <= y1) return 1;
    }
    return 0;
}

} // namespace

// Gives -1 when there are no objects of the kind.
int16_t LastObjectNumber(ObjectType kind) {
    // Segs, sub-sectors and nodes have no count: they exist only while a save writes them.
    return int16_t(LevelCount(kind) - 1);
}

// The corners are not sorted here as FindObjectInBox does, so the caller must pass them in order.
int16_t LineDefTouchesBox(int16_t linedef, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
    return TouchesBox(linedef, x0, y0, x1, y1);
}

// Returns the lowest-numbered match, or -1. A LineDef matches as soon as it touches the box.
int16_t FindObjectInBox(ObjectType kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    OrderCorners(&x0, &y0, &x1, &y1);
    switch (kind) {
    case OT_THINGS: {
        const KeepInMemory held({OT_THINGS});
        for (int16_t n = 0; n < level.thingCount; n++)
            if (InBox(level.things[n].x, level.things[n].y, x0, y0, x1, y1)) return n;
        return -1;
    }
    case OT_LINEDEFS: {
        const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
        for (int16_t n = 0; n < level.linedefCount; n++)
            if (TouchesBox(n, x0, y0, x1, y1)) return n;
        return -1;
    }
    case OT_VERTEXES: {
        const KeepInMemory held({OT_VERTEXES});
        for (int16_t n = 0; n < level.vertexCount; n++)
            if (InBox(level.vertexes[n].x, level.vertexes[n].y, x0, y0, x1, y1)) return n;
        return -1;
    }
    case OT_SECTORS:
        // For Sectors just the middle of the box matters: corners (0, 0) and (64, 32) ask for the
        // Sector under (32, 16).
        return SectorUnderPoint(Middle(x0, x1), Middle(y0, y1));
    default:
        return -1;
    }
}

// Stricter than FindObjectInBox: a LineDef needs both ends inside, and a Sector is left out once
// one of its LineDefs is not wholly inside. The caller owns the list and frees it with
// ClearSelection.
SelectionList BoxSelection(ObjectType kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    OrderCorners(&x0, &y0, &x1, &y1);
    SelectionList list = nullptr;
    switch (kind) {
    case OT_THINGS: {
        const KeepInMemory held({OT_THINGS});
        for (int16_t n = 0; n < level.thingCount; n++)
            if (InBox(level.things[n].x, level.things[n].y, x0, y0, x1, y1)) SelectObject(&list, n);
        break;
    }
    case OT_VERTEXES: {
        const KeepInMemory held({OT_VERTEXES});
        for (int16_t n = 0; n < level.vertexCount; n++)
            if (InBox(level.vertexes[n].x, level.vertexes[n].y, x0, y0, x1, y1))
                SelectObject(&list, n);
        break;
    }
    case OT_LINEDEFS:
    case OT_SECTORS: {
        const KeepInMemory held3({OT_LINEDEFS, OT_VERTEXES, OT_SIDEDEFS});
        // Marks first, then the list: the same result as adding every Sector and taking out
        // those of cut LineDefs one by one, without walking the list for each LineDef.
        std::vector<bool> left(kind == OT_SECTORS ? level.sectorCount : 0, false);
        for (int16_t n = 0; n < level.linedefCount; n++) {
            const Vertex& s = StartOf(n);
            const Vertex& e = EndOf(n);
            bool inside = InBox(s.x, s.y, x0, y0, x1, y1) && InBox(e.x, e.y, x0, y0, x1, y1);
            if (kind == OT_LINEDEFS) {
                if (inside) SelectObject(&list, n);
            } else if (!inside) {
                for (int16_t side :
                     {level.linedefs[n].firstSideDef, level.linedefs[n].secondSideDef})
                    if (int16_t sector = SectorOfSideDef(side); sector >= 0) left[sector] = true;
            }
        }
        // A Sector that no LineDef refers to was never marked and is therefore selected.
        if (kind == OT_SECTORS)
            for (int16_t n = 0; n < level.sectorCount; n++)
                if (!left[n]) SelectObject(&list, n);
        break;
    }
    default:
        break;
    }
    return list;
}

void ObjectPosition(ObjectType kind, int16_t number, int16_t* x, int16_t* y) {
    auto levelCentre = [&] {
        *x = Middle(level.minX, level.maxX);
        *y = Middle(level.minY, level.maxY);
    };
    switch (kind) {
    case OT_THINGS: {
        const KeepInMemory held({OT_THINGS});
        *x = level.things[number].x;
        *y = level.things[number].y;
        return;
    }
    case OT_VERTEXES: {
        const KeepInMemory held({OT_VERTEXES});
        *x = level.vertexes[number].x;
        *y = level.vertexes[number].y;
        return;
    }
    case OT_LINEDEFS: {
        const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
        *x = Middle(StartOf(number).x, EndOf(number).x);
        *y = Middle(StartOf(number).y, EndOf(number).y);
        return;
    }
    case OT_SIDEDEFS: {
        const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
        for (int16_t n = 0; n < level.linedefCount; n++) {
            if (level.linedefs[n].firstSideDef == number ||
                level.linedefs[n].secondSideDef == number) {
                // The first LineDef using the SideDef gives its midpoint as the position.
                ObjectPosition(OT_LINEDEFS, n, x, y);
                return;
            }
        }
        levelCentre();
        return;
    }
    case OT_SECTORS: {
        const KeepInMemory held5({OT_LINEDEFS, OT_VERTEXES, OT_SIDEDEFS});
        // Averages the ends of the LineDefs that count for the Sector. A square from (0, 0) to
        // (64, 64) has each corner counted twice: sumX = 256 and points = 8, so x = (256 + 4) / 8
        // = 32.
        int32_t sumX = 0, sumY = 0, points = 0;
        for (int16_t n = 0; n < level.linedefCount; n++) {
            // A LineDef counts for the Sector of its first side, or of its second when it has
            // no first side.
            int16_t side = FirstSideDefOf(n);
            if (side < 0) side = SecondSideDefOf(n);
            if (side < 0 || SectorOfSideDef(side) != number) continue;
            sumX += int32_t(StartOf(n).x) + EndOf(n).x;
            sumY += int32_t(StartOf(n).y) + EndOf(n).y;
            points += 2;
        }
        if (points == 0) {
            levelCentre();
        } else {
            *x = int16_t((sumX + points / 2) / points);
            *y = int16_t((sumY + points / 2) / points);
        }
        return;
    }
    default:
        // Other kinds leave *x and *y as the caller set them.
        return;
    }
}

// The tag is not reserved: the same one comes back until it is written to a LineDef or Sector.
int16_t FirstFreeTag() {
    const KeepInMemory held({OT_LINEDEFS, OT_SECTORS});
    // Indexed by the tag as unsigned 16 bits, so that a negative tag such as -1 lands on 65535
    // instead of before the start.
    std::vector<bool> used(65536, false);
    for (int16_t n = 0; n < level.linedefCount; n++)
        used[uint16_t(level.linedefs[n].sectorTag)] = true;
    for (int16_t n = 0; n < level.sectorCount; n++)
        used[uint16_t(level.sectors[n].tag)] = true;
    // Tag 0 is never handed out. With 0, 1, 2 and 4 in use the result is 3; the search ends at
    // 32767 without testing that one.
    int32_t tag = 1;
    while (tag < 32767 && used[tag])
        tag++;
    return int16_t(tag);
}
