// Helpers shared by the object operations: collecting related objects, following renumbering.
#include <vector>

#include "base/memory.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/internal.h"

SelectionList VertexesOfLineDefs(SelectionList linedefs) {
    EnsureInMemory({OT_LINEDEFS});
    SelectionList vertexes = nullptr;
    std::vector<bool> taken(size_t(level.vertexCount), false); // marks, not a walk of the list
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        const LineDef& l = level.linedefs[linedefs->objnum];
        for (int16_t v : {l.startVertex, l.endVertex}) {
            if (v < 0 || v >= level.vertexCount || taken[size_t(v)]) continue;
            taken[size_t(v)] = true;
            SelectObject(&vertexes, v);
        }
    }
    return vertexes;
}

SelectionList LineDefsOfSectors(SelectionList sectors) {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    SelectionList linedefs = nullptr;
    std::vector<bool> listed(size_t(level.sectorCount), false);
    for (; sectors != nullptr; sectors = sectors->next)
        if (sectors->objnum < level.sectorCount) listed[size_t(sectors->objnum)] = true;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        int16_t first = SectorOfSideDef(level.linedefs[n].firstSideDef);
        int16_t second = SectorOfSideDef(level.linedefs[n].secondSideDef);
        if ((first >= 0 && listed[size_t(first)]) || (second >= 0 && listed[size_t(second)]))
            SelectObject(&linedefs, n);
    }
    return linedefs;
}

void FollowDeletion(SelectionEntry** link, int16_t deleted, const SelectionEntry* keep) {
    while (*link != nullptr) {
        if (*link == keep) {
            link = &(*link)->next;
            continue;
        }
        if ((*link)->objnum == deleted) {
            SelectionEntry* gone = *link;
            *link = gone->next;
            MemFree(gone);
            continue;
        }
        if ((*link)->objnum > deleted) (*link)->objnum--;
        link = &(*link)->next;
    }
}

void WidenBounds(int16_t x, int16_t y) {
    if (x < level.minX) level.minX = x;
    if (x > level.maxX) level.maxX = x;
    if (y < level.minY) level.minY = y;
    if (y > level.maxY) level.maxY = y;
}
