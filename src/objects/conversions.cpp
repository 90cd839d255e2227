// Selections turned into related objects: the Vertexes of LineDefs, the LineDefs of Sectors and
// back, as the operations and the editor's mode changes need them.
#include <vector>

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/selection.h"

// The result is a new list that the caller must clear; the LineDef list is only read. A corner
// shared by several LineDefs appears once, so LineDefs 3-4 and 4-5 give the Vertexes 3, 4 and 5.
// Moving and duplicating depend on this, or a shared corner would be shifted or copied twice.
SelectionList VertexesOfLineDefs(SelectionList linedefs) {
    // Held for the whole walk: adding to the list may swap the arrays out and back.
    KeepInMemory keep({OT_LINEDEFS});
    SelectionList vertexes = nullptr;
    std::vector<bool> taken(size_t(level.vertexCount), false); // marks, not a walk of the list
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        const int16_t n = linedefs->objnum;
        if (!IsLineDefNumber(n)) continue;
        // Copied out: the array may be at another place after an allocation.
        const int16_t ends[2] = {level.linedefs[n].startVertex, level.linedefs[n].endVertex};
        for (int16_t v : ends) {
            if (!IsVertexNumber(v) || taken[size_t(v)]) continue;
            taken[size_t(v)] = true;
            SelectObject(&vertexes, v);
        }
    }
    return vertexes;
}

SelectionList LineDefsOfSectors(SelectionList sectors) {
    KeepInMemory keep({OT_LINEDEFS, OT_SIDEDEFS});
    SelectionList linedefs = nullptr;
    // Marking the Sectors first lets one pass over the LineDefs suffice. A LineDef with listed
    // Sectors on both sides is still added once.
    std::vector<bool> listed(size_t(level.sectorCount), false);
    for (; sectors != nullptr; sectors = sectors->next)
        if (IsSectorNumber(sectors->objnum)) listed[size_t(sectors->objnum)] = true;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const int16_t first = SectorOfSideDef(level.linedefs[n].firstSideDef);
        const int16_t second = SectorOfSideDef(level.linedefs[n].secondSideDef);
        if ((first >= 0 && listed[size_t(first)]) || (second >= 0 && listed[size_t(second)]))
            SelectObject(&linedefs, n);
    }
    return linedefs;
}

// Works by elimination: every Sector starts out selected, and each LineDef outside the list
// strikes out the Sectors it touches. If LineDefs 5, 6 and 7 bound a Sector and only 5 and 6 are
// listed, 7 removes it. A Sector that no LineDef refers to therefore stays in the result.
SelectionList SectorsEnclosedBy(SelectionList linedefs) {
    SelectionList sectors = nullptr;
    for (int16_t n = 0; n < level.sectorCount; n++)
        SelectObject(&sectors, n);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        if (InSelection(linedefs, n)) continue;
        const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
        const int16_t sides[2] = {level.linedefs[n].firstSideDef, level.linedefs[n].secondSideDef};
        for (int16_t side : sides) {
            const int16_t sector = SectorOfSideDef(side);
            if (sector >= 0) UnSelectObject(&sectors, sector);
        }
    }
    return sectors;
}

SelectionList LineDefsBetween(SelectionList vertexes) {
    SelectionList linedefs = nullptr;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const KeepInMemory held({OT_LINEDEFS});
        const LineDef& line = level.linedefs[n];
        // Both ends must be listed; a LineDef with one end outside the selection is left out.
        if (InSelection(vertexes, line.startVertex) && InSelection(vertexes, line.endVertex))
            SelectObject(&linedefs, n);
    }
    return linedefs;
}

// Takes over the list and clears it, so the caller must go on with the result and drop its old
// pointer. A pair of kinds not handled here, including two equal ones, gives an empty selection.
SelectionList ConvertSelection(SelectionList list, ObjectType from, ObjectType to) {
    SelectionList result = nullptr;
    if (from == OT_SECTORS && to == OT_LINEDEFS)
        result = LineDefsOfSectors(list);
    else if (from == OT_LINEDEFS && to == OT_VERTEXES)
        result = VertexesOfLineDefs(list);
    else if (from == OT_LINEDEFS && to == OT_SECTORS)
        result = SectorsEnclosedBy(list);
    else if (from == OT_VERTEXES && to == OT_LINEDEFS)
        result = LineDefsBetween(list);
    ClearSelection(&list);
    return result;
}
