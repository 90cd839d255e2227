// Geometry operations on Sectors: dividing one in two, fusing several, dissolving LineDefs.
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "objects/selection.h"

namespace {

// Walks along Sector s's boundary from Vertex a to Vertex b, keeping s on the right, and
// collects the LineDefs walked. Refuses (and returns false) when there is no such path.
bool WalkBoundary(int16_t s, int16_t a, int16_t b, std::vector<int16_t>* walked) {
    char line1[128], line2[128];
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    std::vector<bool> used(size_t(level.linedefCount), false);
    // For a square with LineDefs 0->1, 1->2, 2->3 and 3->0, all with their first side on s, the
    // walk from Vertex 0 to Vertex 2 collects the first two.
    for (int16_t w = a;;) {
        int16_t next = -1, step = -1;
        for (int16_t n = 0; n < level.linedefCount && step < 0; n++) {
            const LineDef& l = level.linedefs[n];
            // A LineDef with s on its first side is followed from start to end, one with s on its
            // second side from end to start; both keep s on the right. Where several leave w, the
            // lowest-numbered is taken.
            if (SectorOfSideDef(l.firstSideDef) == s && l.startVertex == w)
                step = n, next = l.endVertex;
            else if (SectorOfSideDef(l.secondSideDef) == s && l.endVertex == w)
                step = n, next = l.startVertex;
        }
        if (step < 0) {
            FormatLine(line1, "Cannot find a closed path from Vertex #%d to Vertex #%d", a, b);
            if (w == a)
                FormatLine(line2, "There is no SideDef starting from Vertex #%d on Sector #%d", a,
                           s);
            else
                FormatLine(line2, "Check if Sector #%d is closed (cannot go past Vertex #%d)", s,
                           w);
            Refuse(line1, line2);
            return false;
        }
        // A LineDef walked twice means the walk goes round a loop that misses both a and b;
        // without this it would never end.
        if (next == a || used[size_t(step)]) {
            FormatLine(line1, "Vertex #%d is not on the same Sector (#%d) as Vertex #%d", b, s, a);
            Refuse(line1, nullptr);
            return false;
        }
        used[size_t(step)] = true;
        walked->push_back(step);
        w = next;
        if (w == b) return true;
    }
}

// The first SideDef of LineDef ld when it faces Sector s, else its second.
int16_t SideFacing(int16_t ld, int16_t s) {
    // Meant for LineDefs known to have a side on s; for others it gives the second side, whatever
    // that faces.
    return SectorOfSideDef(level.linedefs[ld].firstSideDef) == s ? level.linedefs[ld].firstSideDef
                                                                 : level.linedefs[ld].secondSideDef;
}

} // namespace

// Cuts the Sector between the two Vertexes along a new LineDef from a to b. The part bordered by
// the walk from a to b becomes a new Sector, the rest stays s.
void DivideSector(int16_t a, int16_t b) {
    const KeepInMemory held({OT_VERTEXES});
    Vertex va = level.vertexes[a], vb = level.vertexes[b];
    // For Sectors this looks just at the midpoint between the two Vertexes, so the Sector must lie
    // there.
    int16_t s = FindObjectInBox(OT_SECTORS, va.x, va.y, vb.x, vb.y);
    if (s < 0) {
        char line1[128];
        FormatLine(line1, "There is no Sector between Vertex #%d and Vertex #%d", a, b);
        Refuse(line1, nullptr);
        return;
    }
    std::vector<int16_t> walked;
    if (!WalkBoundary(s, a, b, &walked)) return;
    // Room for everything is asked for before the first AddObject, so a refusal leaves the level
    // as it was.
    if (!RoomForObjects(OT_SECTORS, 1) || !RoomForObjects(OT_LINEDEFS, 1) ||
        !RoomForObjects(OT_SIDEDEFS, 2))
        return;

    AddObject(OT_SECTORS, s, 0, 0);
    // New objects go to the end of their array, so the number is read from the count after adding.
    auto n = int16_t(level.sectorCount - 1);
    AddObject(OT_LINEDEFS, -1, 0, 0);
    auto divider = int16_t(level.linedefCount - 1);
    for (int16_t facing : {s, n}) {
        AddObject(OT_SIDEDEFS, -1, 0, 0);
        const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS});
        SideDef& side = level.sidedefs[level.sidedefCount - 1];
        // The name "-" means no texture and is padded with zeros to its 8 bytes, so the divider is
        // an open passage.
        side.normalTexture[0] = '-';
        for (int i = 1; i < 8; i++)
            side.normalTexture[i] = 0;
        side.sector = facing;
        (facing == s ? level.linedefs[divider].firstSideDef
                     : level.linedefs[divider].secondSideDef) = int16_t(level.sidedefCount - 1);
    }
    const KeepInMemory held3({OT_LINEDEFS, OT_SIDEDEFS});
    LineDef& l = level.linedefs[divider];
    // The direction matters: the walk kept s on its right, so the walked part lies left of a->b,
    // on the second side, which was given to n.
    l.startVertex = a;
    l.endVertex = b;
    l.flags = LINEDEF_TWO_SIDED;
    for (int16_t ld : walked)
        level.sidedefs[SideFacing(ld, s)].sector = n;

    // What else of s lies in the new part (islands, pillars) goes over to n too.
    for (int16_t ld = 0; ld < level.linedefCount; ld++) {
        for (int16_t side : {int16_t(1), int16_t(2)}) {
            const KeepInMemory held4({OT_LINEDEFS, OT_SIDEDEFS});
            int16_t sd =
                side == 1 ? level.linedefs[ld].firstSideDef : level.linedefs[ld].secondSideDef;
            if (SectorOfSideDef(sd) != s) continue;
            // The ray reads Sectors from the SideDefs it meets, so this must follow the renaming
            // of the divider and the walked LineDefs. Sides moved here count for later rays too.
            if (SectorFacingSide(ld, side) == n) {
                const KeepInMemory held5({OT_LINEDEFS, OT_SIDEDEFS});
                level.sidedefs[sd].sector = n;
            }
        }
    }
    level.levelChanged = 1;
    level.geometryChanged = 1;
}

// Halves both LineDefs and divides the Sector they share between the two new Vertexes.
void DivideSectorAtLineDefs(int16_t a, int16_t b) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    int16_t sidesOfA[] = {SectorOfSideDef(level.linedefs[a].firstSideDef),
                          SectorOfSideDef(level.linedefs[a].secondSideDef)};
    int16_t sidesOfB[] = {SectorOfSideDef(level.linedefs[b].firstSideDef),
                          SectorOfSideDef(level.linedefs[b].secondSideDef)};
    bool shared = false;
    // Missing sides read as -1 and must not match each other, or two one-sided LineDefs would seem
    // to share a Sector.
    for (int16_t sa : sidesOfA)
        for (int16_t sb : sidesOfB)
            if (sa >= 0 && sa == sb) shared = true;
    if (!shared) {
        char line1[128];
        FormatLine(line1, "LineDefs #%d and #%d are not adjacent to the same Sector", a, b);
        Refuse(line1, nullptr);
        return;
    }
    SelectionList list = nullptr;
    SelectObject(&list, a);
    SelectObject(&list, b); // b first
    const bool halved = HalveLineDefs(list);
    ClearSelection(&list);
    // The order decides which part becomes the new Sector: with 12 Vertexes after halving, the
    // walk goes from Vertex 11 to Vertex 10.
    if (halved) DivideSector(int16_t(level.vertexCount - 1), int16_t(level.vertexCount - 2));
}

// The first entry of the list is the Sector that stays and keeps its properties; the others are
// deleted after their SideDefs have been pointed to it.
void FuseSectors(SelectionList* list) {
    if (*list == nullptr) return;
    int16_t t = (*list)->objnum;
    // Every entry naming the Sector that stays comes out, or it would be deleted with the rest.
    while (InSelection(*list, t))
        UnSelectObject(list, t);
    const KeepInMemory held({OT_SIDEDEFS});
    for (int16_t n = 0; n < level.sidedefCount; n++)
        if (level.sidedefs[n].sector >= 0 && InSelection(*list, level.sidedefs[n].sector))
            level.sidedefs[n].sector = t;
    // Each removed Sector below t lowers it by one (counted once even if listed twice).
    int16_t below = 0;
    // For a list of 7, 2, 5, 2 the Sector 7 stays, below becomes 2 and the survivor ends up as
    // number 5. This has to be counted before RemoveObjects uses the list.
    for (int16_t n = 0; n < t; n++)
        if (InSelection(*list, n)) below++;
    RemoveObjects(OT_SECTORS, list);
    SelectObject(list, int16_t(t - below));
    level.levelChanged = 1;
    level.geometryChanged = 1;
}

void DissolveLineDefs(SelectionList* list) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    // All entries are checked before anything changes, so one unsuitable LineDef refuses the whole
    // operation.
    for (SelectionEntry* e = *list; e != nullptr; e = e->next) {
        int16_t ld = e->objnum;
        int16_t first = FirstSideDefOf(ld), second = SecondSideDefOf(ld);
        char line1[128];
        if (first < 0 || second < 0) {
            FormatLine(line1, "ERROR: LineDef #%d has only one side", ld);
            Refuse(line1, nullptr);
            return;
        }
        if (SectorOfSideDef(first) < 0 || SectorOfSideDef(second) < 0) {
            FormatLine(line1, "ERROR: LineDef #%d has two sides, but one", ld);
            Refuse(line1, "side is not bound to any Sector");
            return;
        }
    }
    for (SelectionEntry* e = *list; e != nullptr; e = e->next) {
        const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS});
        // Read anew for each LineDef, because the previous fusion renumbered Sectors. With
        // LineDefs between 3|4 and 4|5, fusing the first pair deletes 4 and turns 5 into 4, so the
        // second then joins 3 and 4.
        int16_t s1 = SectorOfSideDef(level.linedefs[e->objnum].firstSideDef);
        int16_t s2 = SectorOfSideDef(level.linedefs[e->objnum].secondSideDef);
        if (s1 == s2 || s1 < 0 || s2 < 0) continue;
        SelectionList pair = nullptr;
        SelectObject(&pair, s2);
        SelectObject(&pair, s1); // the first side's Sector stays
        FuseSectors(&pair);
        ClearSelection(&pair);
    }
    // Comes last, since deleting a LineDef earlier would shift the numbers the loop still has to
    // look up.
    RemoveObjects(OT_LINEDEFS, list);
}
