// Ins: LineDefs drawn through the selected Vertexes, a Sector built on the selected LineDefs, or
// one new object at the pointer.
#include "editobj/object_numbers.h"
#include "editor/commands.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "platform/input.h"
#include "ui/graphics.h"

namespace {

// A step of 0 means the grid is off: the coordinate is then returned as it is, and Snap never gets
// a zero step.
int16_t Snapped(int16_t v, int16_t step) {
    return step > 0 ? Snap(v, step) : v;
}

// One object of the mode at the pointer, a copy of the current one when there is one.
void AddOneObject(EditorState* state) {
    // The marks go even when adding fails below. A single marked Vertex also ends up here, since
    // drawing LineDefs takes at least two.
    ClearSelection(&state->selection);
    const int16_t x = Snapped(ToMapX(view.pointerX), state->gridStep);
    const int16_t y = Snapped(ToMapY(view.pointerY), state->gridStep);
    if (!AddObject(state->editMode, state->currentObject, x, y)) return;
    // The new object is taken to be the highest-numbered one of its kind; the steps below find it
    // by this number.
    state->currentObject = LastObjectNumber(state->editMode);
    if (state->editMode == OT_LINEDEFS) {
        const KeepInMemory held({OT_LINEDEFS});
        // The dialog works on these copies, so the LineDef gets its new ends only once the user
        // confirms.
        int16_t start = level.linedefs[state->currentObject].startVertex;
        int16_t end = level.linedefs[state->currentObject].endVertex;
        if (AskTwoVertexes(-1, -1, "Choose the two vertices for the new LineDef", &start, &end)) {
            const KeepInMemory held2({OT_LINEDEFS});
            level.linedefs[state->currentObject].startVertex = start;
            level.linedefs[state->currentObject].endVertex = end;
        } else {
            // Cancelling takes the LineDef just added away again. Its number is then no longer
            // valid, so nothing is left current.
            RemoveObject(OT_LINEDEFS, state->currentObject);
            state->currentObject = -1;
        }
    } else if (state->editMode == OT_VERTEXES) {
        SelectionList added = nullptr;
        SelectObject(&added, state->currentObject);
        // A new Vertex gets the same merge and cut check as one dropped after a drag, through a
        // temporary list that holds it alone.
        if (CheckMovedVertexes(&added)) state->repaint = 1;
        ClearSelection(&added);
    }
}

} // namespace

bool InsertCommand(EditorState* state, uint16_t, uint16_t shift) {
    if (state->editMode == OT_VERTEXES && SelectionLength(state->selection) >= 2) {
        const int16_t drawn =
            DrawLineDefs(&state->selection, (shift & (SHIFT_LEFT | SHIFT_RIGHT)) != 0);
        // An object number means something only within its mode, so both change together. A
        // negative result leaves mode and current object as they were.
        if (drawn >= 0) state->editMode = OT_LINEDEFS, state->currentObject = drawn;
    } else if (state->editMode == OT_LINEDEFS && state->selection != nullptr) {
        const int16_t sector = BuildSector(&state->selection);
        if (sector >= 0) state->editMode = OT_SECTORS, state->currentObject = sector;
    } else
        AddOneObject(state);
    // Reached on every path, including when nothing was drawn, built or added.
    EndPointerModes(state);
    return true;
}
