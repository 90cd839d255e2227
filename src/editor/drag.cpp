// Drag mode: the selection (or the current object) follows the pointer, and dropped Vertexes
// are checked for merges and cuts.
#include "base/tones.h"
#include "editor/commands.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "ui/graphics.h"

namespace {

// The Vertexes a drag in this mode moved: the selection's, or the current object's alone.
SelectionList DroppedVertexes(const EditorState& state) {
    SelectionList objects = state.selection;
    SelectionList alone = nullptr;
    if (objects == nullptr && state.currentObject >= 0) {
        SelectObject(&alone, state.currentObject);
        objects = alone;
    }
    SelectionList vertexes = nullptr;
    if (state.editMode == OT_VERTEXES) {
        for (SelectionEntry* e = objects; e != nullptr; e = e->next)
            SelectObject(&vertexes, e->objnum);
    } else if (state.editMode == OT_LINEDEFS) {
        vertexes = VertexesOfLineDefs(objects);
    }
    ClearSelection(&alone);
    return vertexes;
}

} // namespace

void StartDragging(EditorState* state) {
    state->dragging = 1;
    int16_t x = ToMapX(view.pointerX), y = ToMapY(view.pointerY), step = state->gridStep;
    // A Thing or Vertex is dragged by its own position, so it keeps it until the pointer moves.
    if (state->currentObject >= 0 &&
        (state->editMode == OT_THINGS || state->editMode == OT_VERTEXES)) {
        ObjectPosition(state->editMode, state->currentObject, &x, &y);
        step = 0;
    }
    MoveSelectionTo(state->editMode, nullptr, x, y, step);
}

bool DragCommand(EditorState* state, uint16_t, uint16_t) {
    state->boxActive = 0;
    if (!state->dragging) {
        StartDragging(state);
        return true;
    }
    state->dragging = 0;
    SelectionList vertexes = DroppedVertexes(*state);
    if (vertexes != nullptr && CheckMovedVertexes(&vertexes)) state->repaint = 1;
    ClearSelection(&vertexes);
    return true;
}

void DragStep(EditorState* state) {
    const int16_t current = state->currentObject;
    if (current >= 0 && InSelection(state->selection, current)) {
        if (state->selection->objnum != current) {
            UnSelectObject(&state->selection, current);
            SelectObject(&state->selection, current);
        }
    } else {
        ClearSelection(&state->selection);
    }
    const bool alone = state->selection == nullptr && current >= 0;
    if (alone) SelectObject(&state->selection, current);
    if (state->selection == nullptr) {
        WarnTone();
        state->dragging = 0;
        return;
    }
    const int16_t moved = MoveSelectionTo(state->editMode, state->selection, ToMapX(view.pointerX),
                                          ToMapY(view.pointerY), state->gridStep);
    if (moved != 0) state->repaint = 1;
    if (moved < 0) state->dragging = 0; // refused: told once, the objects stay where they were
    if (alone) ClearSelection(&state->selection);
}
