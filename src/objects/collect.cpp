// Helpers shared by the object operations: collecting related objects, following renumbering.
#include "base/memory.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/internal.h"

SelectionList VertexesOfLineDefs(SelectionList linedefs) {
    EnsureInMemory({OT_LINEDEFS});
    SelectionList vertexes = nullptr;
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        const LineDef& l = level.linedefs[linedefs->objnum];
        for (int16_t v : {l.startVertex, l.endVertex})
            if (!InSelection(vertexes, v)) SelectObject(&vertexes, v);
    }
    return vertexes;
}

SelectionList LineDefsOfSectors(SelectionList sectors) {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    SelectionList linedefs = nullptr;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        int16_t first = SectorOfSideDef(level.linedefs[n].firstSideDef);
        int16_t second = SectorOfSideDef(level.linedefs[n].secondSideDef);
        if ((first >= 0 && InSelection(sectors, first)) ||
            (second >= 0 && InSelection(sectors, second)))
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
