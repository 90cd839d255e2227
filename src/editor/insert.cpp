// Ins: LineDefs drawn through the selected Vertexes, a Sector built on the selected LineDefs, or
// one new object at the pointer.
#include <cstdio>

#include "base/memory.h"
#include "base/tones.h"
#include "editobj/object_numbers.h"
#include "editor/commands.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace {

// The lowest-numbered LineDef joining the two Vertexes either way, or a new one from `from` to
// `to`; -1 when the level has no room for it.
int16_t LineDefBetween(int16_t from, int16_t to) {
    EnsureInMemory({OT_LINEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        if ((l.startVertex == from && l.endVertex == to) ||
            (l.startVertex == to && l.endVertex == from))
            return n;
    }
    if (!AddObject(OT_LINEDEFS, -1, 0, 0)) return -1;
    EnsureInMemory({OT_LINEDEFS});
    const auto added = int16_t(level.linedefCount - 1);
    level.linedefs[added].startVertex = from;
    level.linedefs[added].endVertex = to;
    return added;
}

// The Vertexes of the selection, in the order they were marked, joined by LineDefs; with
// `close` and three or more, the last is joined back to the first.
void DrawLineDefs(EditorState* state, bool close) {
    SelectionList& list = state->selection;
    const int32_t count = SelectionLength(list);
    const bool closing = close && count >= 3;
    if (!RoomForObjects(OT_LINEDEFS, closing ? count : count - 1)) return;
    state->editMode = OT_LINEDEFS;
    const int16_t first = list->objnum;
    SelectionEntry** link = &list;
    while ((*link)->next != nullptr) {
        SelectionEntry* e = *link;
        e->objnum = LineDefBetween(e->next->objnum, e->objnum);
        state->currentObject = e->objnum;
        link = &e->next;
    }
    SelectionEntry* last = *link;
    if (closing) {
        last->objnum = LineDefBetween(first, last->objnum);
        state->currentObject = last->objnum;
    } else {
        // This entry alone goes: an earlier one may hold a LineDef of the same number.
        *link = nullptr;
        MemFree(last);
    }
}

// A Sector on the selected LineDefs: each gets a SideDef facing it, as its first side or as
// the second side of a LineDef that had one.
void BuildSector(EditorState* state) {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    for (SelectionEntry* e = state->selection; e != nullptr; e = e->next) {
        if (FirstSideDefOf(e->objnum) >= 0 && SecondSideDefOf(e->objnum) >= 0) {
            char line2[64];
            std::snprintf(line2, sizeof line2, "LineDef #%d already has two SideDefs", e->objnum);
            WarnTone();
            NoticeBox(-1, -1, "Error: cannot add the new Sector", line2);
            return;
        }
    }
    if (!RoomForObjects(OT_SECTORS, 1) ||
        !RoomForObjects(OT_SIDEDEFS, SelectionLength(state->selection)))
        return;
    state->editMode = OT_SECTORS;
    AddObject(OT_SECTORS, -1, 0, 0);
    const auto sector = int16_t(level.sectorCount - 1);
    for (SelectionEntry* e = state->selection; e != nullptr; e = e->next) {
        AddObject(OT_SIDEDEFS, -1, 0, 0);
        EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
        const auto side = int16_t(level.sidedefCount - 1);
        level.sidedefs[side].sector = sector;
        LineDef& l = level.linedefs[e->objnum];
        const int16_t firstSide = FirstSideDefOf(e->objnum);
        if (firstSide < 0) {
            l.firstSideDef = side;
            continue;
        }
        if (const int16_t other = SectorOfSideDef(firstSide); other >= 0) {
            Sector& made = level.sectors[sector];
            const Sector& beside = level.sectors[other];
            made.floorHeight = beside.floorHeight;
            made.ceilingHeight = beside.ceilingHeight;
            std::copy(beside.floorTexture, beside.floorTexture + 8, made.floorTexture);
            std::copy(beside.ceilingTexture, beside.ceilingTexture + 8, made.ceilingTexture);
            made.lightLevel = beside.lightLevel;
        }
        l.secondSideDef = side;
        l.flags = LINEDEF_TWO_SIDED;
        SetTextureName(level.sidedefs[firstSide].normalTexture, "-");
        SetTextureName(level.sidedefs[side].normalTexture, "-");
    }
    ClearSelection(&state->selection);
    SelectObject(&state->selection, sector);
    state->currentObject = sector;
}

int16_t Snapped(int16_t v, int16_t step) {
    return step > 0 ? Snap(v, step) : v;
}

// One object of the mode at the pointer, a copy of the current one when there is one.
void AddOneObject(EditorState* state) {
    ClearSelection(&state->selection);
    const int16_t x = Snapped(ToMapX(view.pointerX), state->gridStep);
    const int16_t y = Snapped(ToMapY(view.pointerY), state->gridStep);
    if (!AddObject(state->editMode, state->currentObject, x, y)) return;
    state->currentObject = LastObjectNumber(state->editMode);
    if (state->editMode == OT_LINEDEFS) {
        EnsureInMemory({OT_LINEDEFS});
        int16_t start = level.linedefs[state->currentObject].startVertex;
        int16_t end = level.linedefs[state->currentObject].endVertex;
        if (AskTwoVertexes(-1, -1, "Choose the two vertices for the new LineDef", &start, &end)) {
            EnsureInMemory({OT_LINEDEFS});
            level.linedefs[state->currentObject].startVertex = start;
            level.linedefs[state->currentObject].endVertex = end;
        } else {
            RemoveObject(OT_LINEDEFS, state->currentObject);
            state->currentObject = -1;
        }
    } else if (state->editMode == OT_VERTEXES) {
        SelectionList added = nullptr;
        SelectObject(&added, state->currentObject);
        if (CheckMovedVertexes(&added)) state->repaint = 1;
        ClearSelection(&added);
    }
}

} // namespace

bool InsertCommand(EditorState* state, uint16_t, uint16_t shift) {
    if (state->editMode == OT_VERTEXES && SelectionLength(state->selection) >= 2)
        DrawLineDefs(state, (shift & (SHIFT_LEFT | SHIFT_RIGHT)) != 0);
    else if (state->editMode == OT_LINEDEFS && state->selection != nullptr)
        BuildSector(state);
    else
        AddOneObject(state);
    EndPointerModes(state);
    return true;
}
