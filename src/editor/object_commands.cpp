// Commands on the current object: stepping to the next or previous one, and those still to come.
#include "editor/commands.h"
#include "objects/selection.h"
#include "ui/dialogs.h"

bool NextObjectCommand(EditorState* state, uint16_t, uint16_t) {
    const int16_t last = LastObjectNumber(state->editMode);
    if (state->currentObject < last)
        state->currentObject = int16_t(state->currentObject + 1);
    else
        state->currentObject = last >= 0 ? 0 : -1;
    state->repaint = 1;
    return true;
}

bool PreviousObjectCommand(EditorState* state, uint16_t, uint16_t) {
    if (state->currentObject > 0)
        state->currentObject = int16_t(state->currentObject - 1);
    else
        state->currentObject = LastObjectNumber(state->editMode);
    state->repaint = 1;
    return true;
}

bool JumpToObjectCommand(EditorState* state, uint16_t, uint16_t) {
    // Jumping asks for the object's number, which its dialog does not do yet.
    NotYetBox();
    state->markedObject = state->currentObject;
    state->repaint = 1;
    return true;
}

bool EditObjectCommand(EditorState* state, uint16_t, uint16_t) {
    // Property editing is still to come.
    if (state->currentObject < 0) return false;
    NotYetBox();
    state->dragging = 0;
    state->boxActive = 0;
    state->repaint = 1;
    return true;
}

bool NotYetCommand(EditorState* state, uint16_t, uint16_t) {
    NotYetBox();
    state->repaint = 1;
    return true;
}

bool NotYetOnObjectCommand(EditorState* state, uint16_t key, uint16_t shift) {
    if (state->currentObject < 0) return false;
    return NotYetCommand(state, key, shift);
}
