// Duplicating, moving, rotating and scaling a selection of level objects.
#include <cstdint>

#include "base/vector_maths.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "names/names.h"
#include "objects/internal.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "objects/selection.h"

namespace {

// The move reference point: where the pointer (or the dragged object) was at the last call.
int16_t referenceX = 0;
int16_t referenceY = 0;

// Duplicates the listed objects (and what they are made of) once the room for them is known.
void DuplicateWithRoom(ObjectType kind, SelectionList list);

// A new list with the same entries in the same order.
SelectionList CopyOfList(SelectionList list) {
    SelectionList copy = nullptr;
    SelectionEntry** tail = &copy;
    for (; list != nullptr; list = list->next) {
        // `tail` points at the empty link after the last entry, so each number goes in as if into
        // an empty list. That keeps the order, which the duplicating functions need when they walk
        // the old and new lists in step.
        SelectObject(tail, list->objnum);
        tail = &(*tail)->next;
    }
    return copy;
}

// Copies the LineDefs first, then their Vertexes, and last points the copied LineDefs at the
// copied Vertexes. The entries of `list` are renumbered on the way and end up naming the copies.
void DuplicateLineDefs(SelectionList list) {
    SelectionList oldVertexes = VertexesOfLineDefs(list);
    for (SelectionEntry* e = list; e != nullptr; e = e->next) {
        AddObject(OT_LINEDEFS, e->objnum, 0, 0);
        // A new object goes at the end of its array, so its number is the count less one.
        e->objnum = int16_t(level.linedefCount - 1);
    }
    SelectionList newVertexes = CopyOfList(oldVertexes);
    DuplicateWithRoom(OT_VERTEXES, newVertexes);
    const KeepInMemory held({OT_LINEDEFS});
    // Old and new Vertex numbers never overlap (the copies come after every old one), so one
    // replacement cannot be undone by the next.
    for (SelectionEntry *o = oldVertexes, *n = newVertexes; o != nullptr;
         o = o->next, n = n->next) {
        // If Vertexes 2 and 3 were copied as 10 and 11, a copied LineDef from 2 to 3 ends up
        // running from 10 to 11. Only the copies are touched, as `list` names them by now.
        for (SelectionEntry* e = list; e != nullptr; e = e->next) {
            LineDef& l = level.linedefs[e->objnum];
            if (l.startVertex == o->objnum) l.startVertex = n->objnum;
            if (l.endVertex == o->objnum) l.endVertex = n->objnum;
        }
    }
    ClearSelection(&oldVertexes);
    ClearSelection(&newVertexes);
}

// Builds from the bottom up: LineDefs with their Vertexes, then a SideDef for each side in use,
// then the Sectors. Each stage needs the numbers made by the one before it.
void DuplicateSectors(SelectionList list) {
    SelectionList oldLineDefs = LineDefsOfSectors(list);
    SelectionList newLineDefs = CopyOfList(oldLineDefs);
    DuplicateWithRoom(OT_LINEDEFS, newLineDefs);
    // SideDefs from this number on are the copies. The last loop starts here, so the original
    // SideDefs keep their Sectors.
    auto firstNewSideDef = level.sidedefCount;
    for (SelectionEntry *o = oldLineDefs, *n = newLineDefs; o != nullptr;
         o = o->next, n = n->next) {
        const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
        // The side is looked up on the old LineDef and its copy is attached to the new one, so the
        // two LineDefs never share a SideDef.
        if (int16_t side = FirstSideDefOf(o->objnum); side >= 0) {
            AddObject(OT_SIDEDEFS, side, 0, 0);
            const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS});
            level.linedefs[n->objnum].firstSideDef = int16_t(level.sidedefCount - 1);
        }
        if (int16_t side = SecondSideDefOf(o->objnum); side >= 0) {
            AddObject(OT_SIDEDEFS, side, 0, 0);
            const KeepInMemory held3({OT_LINEDEFS, OT_SIDEDEFS});
            level.linedefs[n->objnum].secondSideDef = int16_t(level.sidedefCount - 1);
        }
    }
    for (SelectionEntry* e = list; e != nullptr; e = e->next) {
        int16_t old = e->objnum;
        AddObject(OT_SECTORS, old, 0, 0);
        e->objnum = int16_t(level.sectorCount - 1);
        const KeepInMemory held4({OT_SIDEDEFS});
        // Only sides facing the Sector just copied are redirected. On a LineDef between a copied
        // Sector and one outside the list, the copied far side still faces the outside Sector. New
        // Sector numbers lie beyond the old ones, so a later round does not catch a side that is
        // already redirected.
        for (int16_t s = firstNewSideDef; s < level.sidedefCount; s++)
            if (level.sidedefs[s].sector == old) level.sidedefs[s].sector = e->objnum;
    }
    ClearSelection(&oldLineDefs);
    ClearSelection(&newLineDefs);
}

// Whether the copies of the listed objects, with what they are built from, fit in the level.
bool RoomForCopies(ObjectType kind, SelectionList list) {
    switch (kind) {
    case OT_THINGS:
    case OT_VERTEXES:
        return RoomForObjects(kind, SelectionLength(list));
    case OT_LINEDEFS: {
        SelectionList vertexes = VertexesOfLineDefs(list);
        const bool room = RoomForObjects(OT_LINEDEFS, SelectionLength(list)) &&
                          RoomForObjects(OT_VERTEXES, SelectionLength(vertexes));
        ClearSelection(&vertexes);
        return room;
    }
    case OT_SECTORS: {
        SelectionList linedefs = LineDefsOfSectors(list);
        int32_t sidedefs = 0;
        // Counts references, not distinct SideDefs, because DuplicateSectors makes one copy for
        // each side in use. Four one-sided LineDefs and one two-sided one need 6.
        for (SelectionEntry* e = linedefs; e != nullptr; e = e->next)
            sidedefs += (FirstSideDefOf(e->objnum) >= 0) + (SecondSideDefOf(e->objnum) >= 0);
        // The nested call covers the LineDefs and their Vertexes together.
        const bool room = RoomForCopies(OT_LINEDEFS, linedefs) &&
                          RoomForObjects(OT_SIDEDEFS, sidedefs) &&
                          RoomForObjects(OT_SECTORS, SelectionLength(list));
        ClearSelection(&linedefs);
        return room;
    }
    default:
        return true;
    }
}

// The rounded mean of the listed Things' or Vertexes' positions.
void CentreOf(ObjectType kind, SelectionList list, int16_t* cx, int16_t* cy) {
    // The sums are kept in 32 bits, as two coordinates can already exceed 16. The list must not be
    // empty, since the count is the divisor.
    int32_t sumX = 0, sumY = 0, n = 0;
    for (; list != nullptr; list = list->next, n++) {
        int16_t x, y;
        ObjectPosition(kind, list->objnum, &x, &y);
        sumX += x;
        sumY += y;
    }
    *cx = int16_t((n / 2 + sumX) / n);
    *cy = int16_t((n / 2 + sumY) / n);
}

// Assumes that RoomForCopies has agreed, and does not check again. Each entry of the list is
// replaced by the number of its copy; Things and Vertexes are copied at the position of the
// original.
void DuplicateWithRoom(ObjectType kind, SelectionList list) {
    switch (kind) {
    case OT_THINGS:
        for (SelectionEntry* e = list; e != nullptr; e = e->next) {
            const KeepInMemory held({OT_THINGS});
            const Thing& t = level.things[e->objnum];
            AddObject(OT_THINGS, e->objnum, t.x, t.y);
            e->objnum = int16_t(level.thingCount - 1);
        }
        break;
    case OT_VERTEXES:
        for (SelectionEntry* e = list; e != nullptr; e = e->next) {
            const KeepInMemory held2({OT_VERTEXES});
            const Vertex& v = level.vertexes[e->objnum];
            AddObject(OT_VERTEXES, e->objnum, v.x, v.y);
            e->objnum = int16_t(level.vertexCount - 1);
        }
        break;
    case OT_LINEDEFS:
        DuplicateLineDefs(list);
        break;
    case OT_SECTORS:
        DuplicateSectors(list);
        break;
    default:
        break;
    }
}

} // namespace

// The room for every part is checked before anything is added, so a refusal leaves the level and
// the list as they were. After success the list names the copies, ready to be moved.
bool DuplicateObjects(ObjectType kind, SelectionList list) {
    if (!RoomForCopies(kind, list)) return false;
    DuplicateWithRoom(kind, list);
    return true;
}

// The step must be a power of two, because the mask clears the low bits. With step 8, 11 becomes
// 8, 12 becomes 16 and -5 becomes -8; a halfway value goes up. A step of 0 would turn every
// coordinate into 0, so MoveSelectionTo skips the call then.
int16_t Snap(int16_t coordinate, int16_t step) {
    return int16_t((coordinate + step / 2) & ~(step - 1));
}

namespace {

bool FitsSixteenBits(int32_t value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

// Whether the listed Things or Vertexes, moved by (dx, dy), all keep 16-bit coordinates; when
// not, the user is told.
bool MoveStaysInRange(ObjectType kind, SelectionList list, int32_t dx, int32_t dy) {
    // The whole list is tested before the caller moves anything, so a refused move never leaves a
    // selection half shifted.
    for (; list != nullptr; list = list->next) {
        int16_t x = 0, y = 0;
        ObjectPosition(kind, list->objnum, &x, &y);
        // The additions are done in 32 bits: an x of 32760 moved by 16 gives 32776, which is
        // refused instead of wrapping round.
        if (FitsSixteenBits(x + dx) && FitsSixteenBits(y + dy)) continue;
        char line[128];
        FormatLine(line, "%s #%d would go to (%ld, %ld).", ObjectKindName(kind), list->objnum,
                   long(x + dx), long(y + dy));
        Refuse("Error: the move would carry objects beyond the map's edge.", line);
        return false;
    }
    return true;
}

} // namespace

// Moves by the distance from the reference point, not to an absolute place. A call with an empty
// list must first set that point; each successful move then advances it. Returns 1 when the point
// was set or the move made, 0 when there was nothing to do and -1 when the move was refused. A
// refusal keeps the old reference, so the next call measures from where the objects still are.
int16_t MoveSelectionTo(ObjectType kind, SelectionList list, int16_t x, int16_t y, int16_t step) {
    if (step > 0) {
        x = Snap(x, step);
        y = Snap(y, step);
    }
    if (list == nullptr) {
        referenceX = x;
        referenceY = y;
        return 1;
    }
    // While the pointer stays within one grid step the snapped point does not change, and the
    // level is not marked as changed.
    if (x == referenceX && y == referenceY) return 0;
    // The difference in 32 bits: a wrapped one would carry the other objects elsewhere.
    const int32_t dx = x - referenceX, dy = y - referenceY;
    switch (kind) {
    case OT_THINGS: {
        const KeepInMemory held({OT_THINGS});
        if (!MoveStaysInRange(kind, list, dx, dy)) return -1;
        for (; list != nullptr; list = list->next) {
            Thing& t = level.things[list->objnum];
            t.x = int16_t(t.x + dx);
            t.y = int16_t(t.y + dy);
        }
        referenceX = x;
        referenceY = y;
        level.levelChanged = 1;
        break;
    }
    case OT_VERTEXES: {
        const KeepInMemory held({OT_VERTEXES});
        if (!MoveStaysInRange(kind, list, dx, dy)) return -1;
        for (; list != nullptr; list = list->next) {
            Vertex& v = level.vertexes[list->objnum];
            v.x = int16_t(v.x + dx);
            v.y = int16_t(v.y + dy);
            // The bounds limit the Sector look-up, so they follow the Vertexes.
            WidenBounds(v.x, v.y);
        }
        referenceX = x;
        referenceY = y;
        level.levelChanged = 1;
        level.geometryChanged = 1;
        break;
    }
    case OT_LINEDEFS:
    case OT_SECTORS: {
        // For LineDefs the caller's own list is used and `sectorLines` stays null, so the clearing
        // below never touches a list that belongs to the caller.
        SelectionList sectorLines = kind == OT_SECTORS ? LineDefsOfSectors(list) : nullptr;
        SelectionList vertexes = VertexesOfLineDefs(kind == OT_SECTORS ? sectorLines : list);
        // The nested call does the range check, the reference update and the change flags. It
        // snaps x and y a second time, which leaves coordinates already on the grid as they are.
        const int16_t moved = MoveSelectionTo(OT_VERTEXES, vertexes, x, y, step);
        ClearSelection(&vertexes);
        ClearSelection(&sectorLines);
        return moved;
    }
    default:
        break;
    }
    return 1;
}

void RotateScaleSelection(ObjectType kind, SelectionList list, double angle, double factor) {
    // Besides saving work, this keeps CentreOf from dividing by zero, also when the nested call
    // below receives no Vertexes.
    if (list == nullptr) return;
    switch (kind) {
    case OT_THINGS:
    case OT_VERTEXES: {
        const KeepInMemory held({kind});
        int16_t cx, cy;
        // The centre is fixed before the first object moves; taken later, it would drift as
        // positions change.
        CentreOf(kind, list, &cx, &cy);
        for (; list != nullptr; list = list->next) {
            int16_t x, y;
            ObjectPosition(kind, list->objnum, &x, &y);
            auto dx = int16_t(x - cx);
            auto dy = int16_t(y - cy);
            RotateScalePoint(&dx, &dy, angle, factor);
            if (kind == OT_THINGS) {
                level.things[list->objnum].x = int16_t(cx + dx);
                level.things[list->objnum].y = int16_t(cy + dy);
            } else {
                Vertex& v = level.vertexes[list->objnum];
                // Vertexes are rounded to multiples of 8, while Things keep the exact result. With
                // cx at 100 and dx at 7, 107 + 4 = 111 and the mask gives 104.
                v.x = int16_t((cx + dx + 4) & ~7);
                v.y = int16_t((cy + dy + 4) & ~7);
                WidenBounds(v.x, v.y);
            }
        }
        level.levelChanged = 1;
        if (kind == OT_VERTEXES) level.geometryChanged = 1;
        break;
    }
    case OT_LINEDEFS:
    case OT_SECTORS: {
        SelectionList sectorLines = kind == OT_SECTORS ? LineDefsOfSectors(list) : nullptr;
        SelectionList vertexes = VertexesOfLineDefs(kind == OT_SECTORS ? sectorLines : list);
        // The centre is the mean of the distinct Vertexes, so a corner shared by several LineDefs
        // weighs no more than the others and is turned only once.
        RotateScaleSelection(OT_VERTEXES, vertexes, angle, factor);
        ClearSelection(&vertexes);
        ClearSelection(&sectorLines);
        break;
    }
    default:
        break;
    }
}
