// Lining up wall textures across walls (y offsets) and along chains of LineDefs (x offsets).
#include <cstdio>
#include <cstring>

#include "base/memory.h"
#include "base/vector_maths.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/constructions.h"
#include "objects/refusal.h"
#include "objects/selection.h"

namespace {

// The lowest-numbered LineDef that has `sidedef` as its first (side 1) or second (side 2)
// SideDef; any side when `side` is 0. -1 when none does.
int16_t LineDefUsing(int16_t sidedef, int16_t side) {
    const KeepInMemory held({OT_LINEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        if (side != 2 && l.firstSideDef == sidedef) return n;
        if (side != 1 && l.secondSideDef == sidedef) return n;
    }
    return -1;
}

// Removes the head entry of a list.
void DropHead(SelectionList* list) {
    // The list must not be empty, since the head is read without a check. Its next link is taken
    // before the entry is freed.
    SelectionEntry* gone = *list;
    *list = gone->next;
    MemFree(gone);
}

// True when the SideDef is the other side (not the chosen one) of its LineDef.
bool IsOtherSide(int16_t sidedef, int16_t side) {
    // Only the lowest-numbered LineDef that uses the SideDef, on either side, is looked at. A
    // SideDef that no LineDef uses is not an "other side", so it stays in the list and the caller
    // has to deal with it.
    const int16_t l = LineDefUsing(sidedef, 0);
    if (l < 0) return false;
    const LineDef& d = level.linedefs[l];
    return side == 1 ? d.secondSideDef == sidedef : d.firstSideDef == sidedef;
}

// Drops head entries that are used as the other side; false when none is left.
bool FilterHead(SelectionList* list, int16_t side) {
    // This stops at the first entry to keep, so unwanted entries further down remain until they
    // reach the head. That is why the alignment loop calls it again on every round.
    while (*list != nullptr && IsOtherSide((*list)->objnum, side))
        DropHead(list);
    return *list != nullptr;
}

void RefuseTexture(int16_t sidedef) {
    char line[128];
    FormatLine(line, "No texture for SideDef #%d.", sidedef);
    Refuse(line, nullptr);
}

} // namespace

// The height is that of the SideDef's own Sector, unless the Sector across the LineDef has a lower
// ceiling that is still above this one's floor. With a floor at 0 and a ceiling at 128, a
// neighbour's ceiling at 96 gives 96, while one at 160 or at 0 gives 128. A SideDef without a
// Sector gives 0.
int16_t ReferenceCeiling(int16_t d) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    int16_t other = -1;
    if (const int16_t l = LineDefUsing(d, 0); l >= 0) {
        const LineDef& line = level.linedefs[l];
        other = line.firstSideDef == d ? SecondSideDefOf(l) : FirstSideDefOf(l);
    }
    int16_t used = SectorOfSideDef(d);
    if (used < 0) return 0;
    const Sector& e = level.sectors[used];
    if (const int16_t f = SectorOfSideDef(other); f >= 0) {
        const Sector& s = level.sectors[f];
        if (s.ceilingHeight < e.ceilingHeight && s.ceilingHeight > e.floorHeight) used = f;
    }
    return level.sectors[used].ceilingHeight;
}

// The first entry sets the reference height and gets offset 0; the others are measured against it.
// The list is used up on the way and is empty at the end.
void AlignSideDefsVertically(SelectionList* list) {
    if (*list == nullptr) return;
    const int16_t reference = ReferenceCeiling((*list)->objnum);
    bool first = true;
    while (*list != nullptr) {
        const int16_t d = (*list)->objnum;
        // The remainder keeps the sign of the difference: reference 128 and ceiling 64 give 64,
        // reference 0 and ceiling 200 give -72.
        const int16_t offset = first ? 0 : int16_t(int16_t(reference - ReferenceCeiling(d)) % 128);
        const KeepInMemory held({OT_SIDEDEFS});
        if (IsSideDefNumber(d)) level.sidedefs[d].yOffset = offset;
        first = false;
        DropHead(list);
    }
    level.levelChanged = 1;
}

// Walks the list in its order and gives each wall the length of the walls before it, wrapped at
// the texture width, as its x offset. The list is empty on every way out. A refusal in the middle
// of the chain leaves the offsets already written in place.
void AlignSideDefsHorizontallyAs(SelectionList* list, const HorizontalAlignment& how) {
    if (!FilterHead(list, how.side)) return;
    const KeepInMemory held({OT_SIDEDEFS});
    const int16_t firstEntry = (*list)->objnum;
    // The number is tested before it is used as an index. A name that begins with '-' means that
    // the SideDef has no normal texture.
    if (!IsSideDefNumber(firstEntry) || level.sidedefs[firstEntry].normalTexture[0] == '-') {
        RefuseTexture(firstEntry);
        ClearSelection(list);
        return;
    }
    // A name may fill all eight bytes and leave no room for a terminator, so it is copied and
    // compared by length and not as a C string.
    char reference[8];
    std::memcpy(reference, level.sidedefs[firstEntry].normalTexture, 8);
    int16_t width = how.textureWidth ? how.textureWidth(reference) : -1;
    int16_t initial = 0;
    if (how.askOffset) {
        // The question gets the width as it was looked up, which may be -1; the fallback to 1
        // comes only afterwards.
        initial = how.askOffset(width);
        if (initial < 0) { // the question was cancelled: nothing changes
            ClearSelection(list);
            return;
        }
    }
    // A texture missing from the directory has no width to wrap at.
    if (width <= 0) width = 1;
    // A previousEnd of -1 means that no wall has been placed yet, so the next one takes the
    // initial offset and needs no neighbour.
    int16_t running = 0, previousEnd = -1;
    while (FilterHead(list, how.side)) {
        const int16_t d = (*list)->objnum;
        const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS});
        if (how.checkTextures &&
            (!IsSideDefNumber(d) ||
             std::memcmp(level.sidedefs[d].normalTexture, reference, 8) != 0)) {
            RefuseTexture(d);
            break;
        }
        const int16_t l = LineDefUsing(d, how.side);
        if (l < 0) {
            DropHead(list); // a SideDef no LineDef uses on this side has no place in a chain
            continue;
        }
        const LineDef line = level.linedefs[l];
        // The chain must run from end Vertex to start Vertex. A LineDef that touches the previous
        // one but is drawn the other way round is refused too.
        if (previousEnd >= 0 && line.startVertex != previousEnd) {
            char text[128];
            FormatLine(text,
                       "LineDef #%d is not contiguous with the previous LineDef, please reselect.",
                       l);
            Refuse(text, nullptr);
            break;
        }
        if (previousEnd >= 0) {
            level.sidedefs[d].xOffset = running;
        } else {
            level.sidedefs[d].xOffset = initial;
            running = initial;
        }
        previousEnd = line.endVertex;
        const KeepInMemory held3({OT_VERTEXES, OT_SIDEDEFS});
        int16_t dx = 0, dy = 0;
        // If either Vertex does not exist, the wall counts as having no length and the next one
        // continues at the same offset.
        if (IsVertexNumber(line.startVertex) && IsVertexNumber(line.endVertex)) {
            dx = int16_t(level.vertexes[line.endVertex].x - level.vertexes[line.startVertex].x);
            dy = int16_t(level.vertexes[line.endVertex].y - level.vertexes[line.startVertex].y);
        }
        // With width 64, initial offset 10 and walls 100 and 50 long, the offsets are 10, then 110
        // % 64 = 46, then 96 % 64 = 32. With the fallback width 1, every wall after the first gets
        // 0.
        running = int16_t((running + LengthOfVector(dx, dy)) % width);
        level.levelChanged = 1;
        DropHead(list);
    }
    ClearSelection(list); // what a refusal left over
}

// Heights go in equal steps from the first entry's to the last one's, in list order; those two
// keep their own. The list is only read and remains the caller's.
void SpreadHeights(SelectionList list, bool ceilings) {
    const int32_t n = SelectionLength(list);
    // With a single entry the division by n - 1 below would be a division by zero.
    if (n < 2) return;
    const KeepInMemory held({OT_SECTORS});
    auto height = [&](int16_t s) -> int16_t& {
        return ceilings ? level.sectors[s].ceilingHeight : level.sectors[s].floorHeight;
    };
    SelectionList last = list;
    while (last->next != nullptr)
        last = last->next;
    // Both ends are read before the loop starts to write heights.
    const int16_t a = height(list->objnum), b = height(last->objnum);
    int16_t k = 0;
    for (SelectionList e = list; e != nullptr; e = e->next, k++) {
        // Multiplying before dividing keeps rounding errors from adding up: from 0 to 100 over
        // four Sectors gives 0, 33, 66 and 100.
        const int16_t product = int16_t(k * (b - a));
        if (IsSectorNumber(e->objnum)) height(e->objnum) = int16_t(a + product / (n - 1));
    }
    level.levelChanged = 1;
}

void SpreadFloorHeights(SelectionList list) {
    SpreadHeights(list, false);
}

void SpreadCeilingHeights(SelectionList list) {
    SpreadHeights(list, true);
}
