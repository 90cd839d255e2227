// Commands on the current object: stepping to the next or previous one, jumping to one by
// number, editing the properties of the selection or of the current object.
#include <cstdio>

#include "base/tones.h"
#include "editobj/object_numbers.h"
#include "editobj/properties.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "names/names.h"
#include "objects/selection.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"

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
    if (LastObjectNumber(state->editMode) < 0) { // no number to ask for
        char line[48];
        snprintf(line, sizeof line, "There is no %s in this level.",
                 ObjectKindName(state->editMode));
        WarnTone();
        NoticeBox(-1, -1, line, "There is nothing to jump to.");
        state->repaint = 1;
        return true;
    }
    const int16_t number = AskObjectNumber(-1, -1, state->editMode, state->currentObject);
    if (number >= 0) {
        state->currentObject = state->markedObject = number;
        JumpToObject(state->editMode, number);
        // The pick box at the object's place may find a neighbour first: the jump decides.
        state->heldObject = number;
        state->heldX = view.pointerX;
        state->heldY = view.pointerY;
    } else {
        state->markedObject = state->currentObject;
    }
    state->repaint = 1;
    return true;
}

bool EditObjectCommand(EditorState* state, uint16_t, uint16_t) {
    if (state->currentObject < 0) return false;
    WaitForButtonsUp(); // the middle button, or left and right together, may still be down
    // Without a selection the current object stands in for one while its menus are open.
    const bool borrowed = state->selection == nullptr;
    if (borrowed) SelectObject(&state->selection, state->currentObject);
    EditProperties(0, 30, state->editMode, state->selection);
    if (borrowed) ClearSelection(&state->selection);
    EndPointerModes(state);
    return true;
}
