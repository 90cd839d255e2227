// The SideDefs of selected LineDefs: adding the missing ones, and listing them for editing.
#include "objects/sidedefs.h"

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/objects.h"

namespace {

// A new default SideDef; its number. Adding it may have swapped the LineDefs out.
int16_t NewSideDef() {
    AddObject(OT_SIDEDEFS, -1, 0, 0);
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    // AddObject appends, so the newest SideDef has the highest number, the count less one.
    return int16_t(level.sidedefCount - 1);
}

} // namespace

void AddFirstSideDefs(SelectionList linedefs) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    for (; linedefs != nullptr; linedefs = linedefs->next)
        if (FirstSideDefOf(linedefs->objnum) < 0) {
            // The call finishes before level.linedefs is indexed, because adding a SideDef may
            // swap the LineDefs out.
            const int16_t side = NewSideDef();
            level.linedefs[linedefs->objnum].firstSideDef = side;
        }
}

void AddSecondSideDefs(SelectionList linedefs) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        const int16_t n = linedefs->objnum;
        const int16_t first = FirstSideDefOf(n);
        // One entry adds at most one SideDef. A LineDef with neither side that is listed twice
        // gets its first at the earlier entry and its second at the later one.
        if (first < 0) {
            const int16_t side = NewSideDef();
            level.linedefs[n].firstSideDef = side;
        } else if (SecondSideDefOf(n) < 0) {
            const int16_t side = NewSideDef();
            SetTextureName(level.sidedefs[side].normalTexture, "-");
            // `first` is a number, not a pointer, so it still names the same SideDef after the
            // append.
            SetTextureName(level.sidedefs[first].normalTexture, "-");
            level.linedefs[n].secondSideDef = side;
            // Assigned, not or-ed in: the other flag bits are cleared, so flags of 5 become 4.
            level.linedefs[n].flags = LINEDEF_TWO_SIDED;
        }
    }
}

SelectionList FirstSideDefsOf(SelectionList linedefs) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    SelectionList sides = nullptr;
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        const int16_t first = FirstSideDefOf(linedefs->objnum);
        // SelectObject puts each entry in front, which reverses the order: LineDefs 5, 7 with
        // first SideDefs 10, 14 give 14, 10. A SideDef met twice is listed twice. The caller owns
        // the new list.
        if (first >= 0) SelectObject(&sides, first);
    }
    return sides;
}

SelectionList SecondSideDefsOf(SelectionList linedefs) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    SelectionList sides = nullptr;
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        int16_t side = SecondSideDefOf(linedefs->objnum);
        if (side < 0) side = FirstSideDefOf(linedefs->objnum);
        if (side >= 0) SelectObject(&sides, side);
    }
    return sides;
}
