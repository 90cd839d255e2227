// The cross-reference check: LineDefs the game cannot play, and the repairs of references,
// flags and unused objects.
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "level/arrays.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/checks.h"
#include "objects/objects.h"

namespace {

struct RepairText {
    const char* line1;
    const char* line2;
};

// ReferenceRepairQuestion indexes this table with the repair itself, so the rows must stay in the
// order of the ReferenceRepair values.
constexpr RepairText kQuestions[REFERENCE_REPAIRS] = {
    {"Some LineDefs refer to SideDefs that do not exist",
     "Do you want to remove these references?"},
    {"Some SideDefs refer to Sectors that do not exist", "Do you want to delete these SideDefs?"},
    {"There are multiple LineDefs between the same Vertices",
     "Do you want to delete the redundant LineDefs?"},
    {"Some LineDefs have only one side but their Im bit is not set",
     "Do you want to set the 'Impassible' flag?"},
    {"Some LineDefs have only one side but their 2S bit is set",
     "Do you want to clear the 'two-sided' flag?"},
    {"Some LineDefs have two sides but their 2S bit is not set",
     "Do you want to set the 'two-sided' flag?"},
    {"Some Vertices are not bound to any LineDef", "Do you want to delete these unused Vertices?"},
    {"Some SideDefs are not bound to any LineDef", "Do you want to delete these unused SideDefs?"},
    {"Some Sectors are not bound to any SideDef", "Do you want to delete these unused Sectors?"},
};

// The numbers below `count` for which `wanted` holds, as a list in increasing order.
template <typename Wanted> SelectionList ListOf(int16_t count, Wanted wanted) {
    SelectionList list = nullptr;
    // Counting down gives an increasing list because SelectObject puts each new number at the
    // head. With a count of 0 the loop does not run and the list is null.
    for (int16_t n = int16_t(count - 1); n >= 0; n--)
        if (wanted(n)) SelectObject(&list, n);
    return list;
}

// A negative number means "no SideDef" and is not a fault; only a number that points at a SideDef
// which does not exist counts.
bool MissingSideDef(int16_t side) {
    return side >= 0 && !IsSideDefNumber(side);
}

// LineDefs joining the same two Vertexes as a lower-numbered one, either way round.
SelectionList RedundantLineDefs() {
    std::unordered_map<uint32_t, int16_t> first;
    std::vector<bool> redundant(size_t(level.linedefCount), false);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        auto a = uint16_t(level.linedefs[n].startVertex), b = uint16_t(level.linedefs[n].endVertex);
        // The smaller Vertex number goes into the high half, so both directions share a key: 3 to
        // 5 and 5 to 3 both give 3 * 65536 + 5 = 196613. The casts to uint16_t above keep a
        // negative number from spreading its sign into the other half.
        const uint32_t key = a < b ? uint32_t(a) << 16 | b : uint32_t(b) << 16 | a;
        // emplace fails when the key is already there, which marks this LineDef as redundant. As
        // the numbers rise, the lowest LineDef of each pair of Vertexes is the one that is kept.
        redundant[size_t(n)] = !first.emplace(key, n).second;
    }
    return ListOf(level.linedefCount, [&](int16_t n) { return redundant[size_t(n)]; });
}

// Objects of a kind that no LineDef uses, as `uses` tells for each LineDef.
template <typename Uses> SelectionList Unused(ObjectType kind, Uses uses) {
    // All LineDefs are gone through first to mark what they use, and only then is the list made
    // from what stayed unmarked. `uses` receives a LineDef number and a function to call with each
    // object it refers to.
    std::vector<bool> used(size_t(LevelCount(kind)), false);
    for (int16_t n = 0; n < level.linedefCount; n++)
        uses(n, [&](int16_t object) {
            // References of -1 and ones beyond the last object are skipped, as they would index
            // outside the vector.
            if (object >= 0 && object < LevelCount(kind)) used[size_t(object)] = true;
        });
    return ListOf(LevelCount(kind), [&](int16_t n) { return !used[size_t(n)]; });
}

void SetFlags(SelectionList list, int16_t set, int16_t clear) {
    const KeepInMemory held({OT_LINEDEFS});
    for (; list != nullptr; list = list->next) {
        int16_t& flags = level.linedefs[list->objnum].flags;
        // Bits in neither mask keep their value. Clearing comes last, so a bit given in both masks
        // would end up cleared.
        flags = int16_t((flags | set) & ~clear);
    }
}

} // namespace

// Reports one fault only, that of the lowest-numbered faulty LineDef. The finding is also
// overwritten for LineDefs without a fault, so its contents mean something only when the result is
// true.
bool FirstReferenceFault(CheckFinding* finding) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        *finding = CheckFinding{};
        finding->kind = OT_LINEDEFS;
        finding->number = n;
        finding->fatal = true;
        // This test has to come first: a LineDef with neither SideDef has two equal numbers and
        // would otherwise be reported as using the same SideDef twice.
        if (FirstSideDefOf(n) < 0) {
            std::snprintf(finding->line1, sizeof finding->line1,
                          "ERROR: LineDef #%d has no first SideDef!", n);
        } else if (l.firstSideDef == l.secondSideDef) {
            std::snprintf(finding->line1, sizeof finding->line1,
                          "ERROR: LineDef #%d uses the same SideDef twice (#%d)", n,
                          l.firstSideDef);
        } else if (l.startVertex == l.endVertex) {
            std::snprintf(finding->line1, sizeof finding->line1,
                          "ERROR: LineDef #%d uses the same Vertex twice (#%d)", n, l.startVertex);
        } else {
            continue;
        }
        return true;
    }
    return false;
}

void ReferenceRepairQuestion(ReferenceRepair repair, const char** line1, const char** line2) {
    *line1 = kQuestions[repair].line1;
    *line2 = kQuestions[repair].line2;
}

// Only looks and changes nothing. The caller owns the list, and a null one means that there is
// nothing to repair. MakeReferenceRepair takes the list made for the same repair and clears it.
SelectionList ReferenceRepairList(ReferenceRepair repair) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    // Only the second side is asked about, so a LineDef that lacks its first SideDef as well also
    // counts as one-sided.
    const auto oneSided = [](int16_t n) { return SecondSideDefOf(n) < 0; };
    const auto flags = [](int16_t n) { return level.linedefs[n].flags; };
    switch (repair) {
    case REPAIR_MISSING_SIDEDEFS:
        return ListOf(level.linedefCount, [](int16_t n) {
            return MissingSideDef(level.linedefs[n].firstSideDef) ||
                   MissingSideDef(level.linedefs[n].secondSideDef);
        });
    case REPAIR_MISSING_SECTORS:
        // There is no exception for negative numbers as there is for SideDefs: a SideDef must name
        // an existing Sector.
        return ListOf(level.sidedefCount,
                      [](int16_t n) { return !IsSectorNumber(level.sidedefs[n].sector); });
    case REPAIR_REDUNDANT_LINEDEFS:
        return RedundantLineDefs();
    case REPAIR_IMPASSABLE_FLAG:
        return ListOf(level.linedefCount,
                      [&](int16_t n) { return oneSided(n) && !(flags(n) & LINEDEF_IMPASSABLE); });
    case REPAIR_CLEAR_TWO_SIDED:
        return ListOf(level.linedefCount,
                      [&](int16_t n) { return oneSided(n) && (flags(n) & LINEDEF_TWO_SIDED); });
    case REPAIR_SET_TWO_SIDED:
        return ListOf(level.linedefCount,
                      [&](int16_t n) { return !oneSided(n) && !(flags(n) & LINEDEF_TWO_SIDED); });
    case REPAIR_UNUSED_VERTEXES:
        return Unused(OT_VERTEXES, [](int16_t n, auto use) {
            use(level.linedefs[n].startVertex);
            use(level.linedefs[n].endVertex);
        });
    case REPAIR_UNUSED_SIDEDEFS:
        return Unused(OT_SIDEDEFS, [](int16_t n, auto use) {
            use(level.linedefs[n].firstSideDef);
            use(level.linedefs[n].secondSideDef);
        });
    case REPAIR_UNUSED_SECTORS:
        // Sectors are reached through the SideDefs of LineDefs. One that is named only by SideDefs
        // that no LineDef uses is therefore listed as unused too.
        return Unused(OT_SECTORS, [](int16_t n, auto use) {
            use(SectorOfSideDef(FirstSideDefOf(n)));
            use(SectorOfSideDef(SecondSideDefOf(n)));
        });
    default:
        return nullptr;
    }
}

// The entries are used as indexes without a check, so the list must come from ReferenceRepairList
// for the same repair, with no objects removed in between.
void MakeReferenceRepair(ReferenceRepair repair, SelectionList* list) {
    switch (repair) {
    case REPAIR_MISSING_SIDEDEFS: {
        const KeepInMemory held({OT_LINEDEFS});
        // Each side is tested again, because a LineDef is listed when just one of its references
        // is bad; the good one must survive.
        for (SelectionEntry* e = *list; e != nullptr; e = e->next)
            for (int16_t* side : {&level.linedefs[e->objnum].firstSideDef,
                                  &level.linedefs[e->objnum].secondSideDef})
                if (MissingSideDef(*side)) *side = -1;
        level.geometryChanged = 1;
        break;
    }
    case REPAIR_MISSING_SECTORS:
    // Both repairs delete the listed SideDefs; they differ only in how the list was chosen.
    case REPAIR_UNUSED_SIDEDEFS:
        RemoveObjects(OT_SIDEDEFS, list);
        break;
    case REPAIR_REDUNDANT_LINEDEFS:
        RemoveObjects(OT_LINEDEFS, list);
        break;
    case REPAIR_IMPASSABLE_FLAG:
        SetFlags(*list, LINEDEF_IMPASSABLE, 0);
        break;
    case REPAIR_CLEAR_TWO_SIDED:
        SetFlags(*list, 0, LINEDEF_TWO_SIDED);
        break;
    case REPAIR_SET_TWO_SIDED:
        SetFlags(*list, LINEDEF_TWO_SIDED, 0);
        break;
    case REPAIR_UNUSED_VERTEXES:
        RemoveObjects(OT_VERTEXES, list);
        break;
    case REPAIR_UNUSED_SECTORS:
        RemoveObjects(OT_SECTORS, list);
        break;
    default:
        break;
    }
    // Every repair is a change the user must be able to save (and be asked about on leaving).
    level.levelChanged = 1;
    ClearSelection(list);
}
