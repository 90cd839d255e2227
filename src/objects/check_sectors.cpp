// The check that every Sector is closed: its boundary goes on at every Vertex and each side
// faces the Sector it names.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/checks.h"
#include "objects/internal.h"

namespace {

constexpr uint8_t kStartsHere = 1; // a SideDef of the Sector starts at the Vertex
constexpr uint8_t kEndsHere = 2;   // one ends there

// One end of a side of a LineDef, seen from the Sector the side faces.
struct SideEnd {
    int16_t sector;
    int16_t vertex;
    uint8_t mark;
};

// First pass: a Vertex where a Sector's SideDefs start but none ends, or the other way round.
// The ends are grouped by Sector, so each Sector looks at its own Vertexes only.
void BoundaryFindings(std::vector<CheckFinding>* findings) {
    std::vector<SideEnd> ends;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        if (int16_t s = SectorOfSideDef(FirstSideDefOf(n)); s >= 0) {
            ends.push_back({s, l.startVertex, kStartsHere});
            ends.push_back({s, l.endVertex, kEndsHere});
        }
        if (int16_t s = SectorOfSideDef(SecondSideDefOf(n)); s >= 0) {
            ends.push_back({s, l.endVertex, kStartsHere});
            ends.push_back({s, l.startVertex, kEndsHere});
        }
    }
    std::stable_sort(ends.begin(), ends.end(), [](const SideEnd& a, const SideEnd& b) {
        return a.sector != b.sector ? a.sector < b.sector : a.vertex < b.vertex;
    });
    for (size_t i = 0; i < ends.size();) {
        size_t j = i;
        uint8_t mark = 0;
        for (; j < ends.size() && ends[j].sector == ends[i].sector &&
               ends[j].vertex == ends[i].vertex;
             j++)
            mark |= ends[j].mark;
        if (mark != (kEndsHere | kStartsHere)) {
            CheckFinding f{};
            std::snprintf(f.line1, sizeof f.line1, "Sector #%d is not closed!", ends[i].sector);
            std::snprintf(f.line2, sizeof f.line2,
                          mark == kStartsHere ? "There is no SideDef ending at Vertex #%d"
                                              : "There is no SideDef starting at Vertex #%d",
                          ends[i].vertex);
            f.kind = OT_VERTEXES;
            f.number = ends[i].vertex;
            findings->push_back(f);
        }
        i = j;
    }
}

// Second pass: the Sector found facing each side is the one its SideDef names.
void FacingFindings(std::vector<CheckFinding>* findings) {
    std::vector<int16_t> facingFirst, facingSecond;
    SectorsFacingEverySide(&facingFirst, &facingSecond);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        for (bool first : {true, false}) {
            const int16_t side = first ? FirstSideDefOf(n) : SecondSideDefOf(n);
            if (side < 0) continue;
            const int16_t named = level.sidedefs[side].sector;
            const int16_t found = (first ? facingFirst : facingSecond)[size_t(n)];
            if (found >= 0 && found == named) continue;
            const char* which = first ? "first" : "second";
            CheckFinding f{};
            if (found < 0) {
                std::snprintf(f.line1, sizeof f.line1, "Sector #%d is not closed!", named);
                std::snprintf(f.line2, sizeof f.line2, "Check LineDef #%d (%s SideDef: #%d)", n,
                              which, side);
            } else {
                std::snprintf(f.line1, sizeof f.line1, "Sectors #%d and #%d are not closed!", named,
                              found);
                std::snprintf(f.line2, sizeof f.line2,
                              "Check LineDef #%d (%s SideDef: #%d) and the one facing it", n, which,
                              side);
            }
            f.kind = OT_LINEDEFS;
            f.number = n;
            findings->push_back(f);
        }
    }
}

} // namespace

std::vector<CheckFinding> UnclosedSectorFindings() {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES});
    std::vector<CheckFinding> findings;
    BoundaryFindings(&findings);
    FacingFindings(&findings);
    return findings;
}
