// Undo and redo (Ctrl+Z, Ctrl+Y): every command that changed the level is one step of its history.
#include "editor/commands.h"
#include "level/history.h"
#include "objects/selection.h"

namespace {

// The objects' numbers of the state left behind may not exist in the one restored: the
// selection, the current and the marked object go, and the whole map is painted afresh.
void ForgetObjects(EditorState* state) {
    ClearSelection(&state->selection);
    state->currentObject = -1;
    state->markedObject = -1;
    EndPointerModes(state);
}

// A drag under way ends first, so that it is the step being undone.
void EndDrag(EditorState* state) {
    if (!state->dragging) return;
    state->dragging = 0;
    RecordHistoryStep();
}

} // namespace

bool UndoCommand(EditorState* state, uint16_t, uint16_t) {
    EndDrag(state);
    if (!UndoStep()) return false;
    ForgetObjects(state);
    return true;
}

bool RedoCommand(EditorState* state, uint16_t, uint16_t) {
    EndDrag(state);
    if (!RedoStep()) return false;
    ForgetObjects(state);
    return true;
}

void RecordEditorStep(const EditorState& state) {
    // A drag moves its objects on every pass; it becomes one step when it ends.
    if (!state.dragging) RecordHistoryStep();
}
