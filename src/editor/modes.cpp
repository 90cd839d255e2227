// Editing modes: Tab order, and carrying a selection over from one mode to the next.
#include <cctype>

#include "base/settings.h"
#include "editor/commands.h"
#include "editor/editor.h"
#include "level/level.h"
#include "level/swap.h"

namespace {

// The Sector on one side of a LineDef, or -1; references outside the arrays count as none.
int16_t SectorOfSide(int16_t sidedef) {
    if (sidedef < 0 || sidedef >= level.sidedefCount) return -1;
    return level.sidedefs[sidedef].sector;
}

SelectionList SectorsToLineDefs(SelectionList sectors) {
    SelectionList result = nullptr;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
        const LineDef& line = level.linedefs[n];
        const int16_t first = SectorOfSide(line.firstSideDef);
        const int16_t second = SectorOfSide(line.secondSideDef);
        if ((first >= 0 && InSelection(sectors, first)) ||
            (second >= 0 && InSelection(sectors, second)))
            SelectObject(&result, n);
    }
    return result;
}

// Walks the LineDefs from the front, taking each one's start and end Vertex once.
SelectionList LineDefsToVertexes(SelectionList* linedefs) {
    SelectionList result = nullptr;
    while (*linedefs != nullptr) {
        const int16_t n = (*linedefs)->objnum;
        if (n >= 0 && n < level.linedefCount) {
            EnsureInMemory({OT_LINEDEFS});
            // Copied out: adding to a list may move the arrays out of memory.
            const int16_t ends[2] = {level.linedefs[n].startVertex, level.linedefs[n].endVertex};
            for (int16_t vertex : ends)
                if (vertex >= 0 && !InSelection(result, vertex)) SelectObject(&result, vertex);
        }
        UnSelectObject(linedefs, n);
    }
    return result;
}

// The Sectors all of whose LineDefs are selected.
SelectionList LineDefsToSectors(SelectionList linedefs) {
    SelectionList result = nullptr;
    for (int16_t n = 0; n < level.sectorCount; n++)
        SelectObject(&result, n);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        if (InSelection(linedefs, n)) continue;
        EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
        const LineDef& line = level.linedefs[n];
        for (int16_t side : {line.firstSideDef, line.secondSideDef}) {
            const int16_t sector = SectorOfSide(side);
            if (sector >= 0) UnSelectObject(&result, sector);
        }
    }
    return result;
}

SelectionList VertexesToLineDefs(SelectionList vertexes) {
    SelectionList result = nullptr;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        EnsureInMemory({OT_LINEDEFS});
        const LineDef& line = level.linedefs[n];
        if (InSelection(vertexes, line.startVertex) && InSelection(vertexes, line.endVertex))
            SelectObject(&result, n);
    }
    return result;
}

} // namespace

ObjectType NextEditMode(ObjectType mode) {
    switch (mode) {
    case OT_THINGS:
        return OT_VERTEXES;
    case OT_VERTEXES:
        return OT_LINEDEFS;
    case OT_LINEDEFS:
        return OT_SECTORS;
    default:
        return OT_THINGS;
    }
}

ObjectType PreviousEditMode(ObjectType mode) {
    switch (mode) {
    case OT_THINGS:
        return OT_SECTORS;
    case OT_SECTORS:
        return OT_LINEDEFS;
    case OT_LINEDEFS:
        return OT_VERTEXES;
    default:
        return OT_THINGS;
    }
}

SelectionList ConvertSelection(SelectionList list, ObjectType from, ObjectType to) {
    SelectionList result = nullptr;
    if (from == OT_SECTORS && to == OT_LINEDEFS)
        result = SectorsToLineDefs(list);
    else if (from == OT_LINEDEFS && to == OT_VERTEXES)
        result = LineDefsToVertexes(&list);
    else if (from == OT_LINEDEFS && to == OT_SECTORS)
        result = LineDefsToSectors(list);
    else if (from == OT_VERTEXES && to == OT_LINEDEFS)
        result = VertexesToLineDefs(list);
    ClearSelection(&list);
    return result;
}

void ChangeEditMode(EditorState* state, ObjectType newMode, bool convert) {
    if (convert && state->selection != nullptr)
        state->selection = ConvertSelection(state->selection, state->editMode, newMode);
    else
        ClearSelection(&state->selection);
    state->editMode = newMode;
    state->currentObject = LastObjectNumber(newMode) >= 0 && settings.select0 == 1 ? 0 : -1;
    state->markedObject = -1;
    state->dragging = 0;
    state->boxActive = 0;
    state->repaint = 1;
}

bool NextModeCommand(EditorState* state, uint16_t, uint16_t) {
    ChangeEditMode(state, NextEditMode(state->editMode), true);
    return true;
}

bool PreviousModeCommand(EditorState* state, uint16_t, uint16_t) {
    ChangeEditMode(state, PreviousEditMode(state->editMode), true);
    return true;
}

// T, V, L and S: that mode, the selection cleared even when it is the mode already.
bool ModeLetterCommand(EditorState* state, uint16_t key, uint16_t) {
    switch (toupper(key & 0xFF)) {
    case 'T':
        ChangeEditMode(state, OT_THINGS, false);
        return true;
    case 'V':
        ChangeEditMode(state, OT_VERTEXES, false);
        return true;
    case 'L':
        ChangeEditMode(state, OT_LINEDEFS, false);
        return true;
    case 'S':
        ChangeEditMode(state, OT_SECTORS, false);
        return true;
    default:
        return false;
    }
}
