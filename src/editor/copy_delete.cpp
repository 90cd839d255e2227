// Copying the selection (the copies then follow the pointer) and deleting it.
#include "base/settings.h"
#include "editor/commands.h"
#include "level/level.h"
#include "objects/objects.h"
#include "ui/dialogs.h"

// Both commands act on the selection, or on the current object when nothing is selected, and are
// refused without a current object. Copying selects a lone object for the duplication, then makes
// the head of the selection current before StartDragging, which takes its starting point from the
// current object.
bool CopyCommand(EditorState* state, uint16_t, uint16_t) {
    if (state->currentObject < 0) return false;
    const bool alone = state->selection == nullptr;
    if (alone) SelectObject(&state->selection, state->currentObject);
    if (!DuplicateObjects(state->editMode, state->selection)) {
        // Refused (the level is full): nothing was copied.
        if (alone) ClearSelection(&state->selection);
        state->repaint = 1;
        return true;
    }
    state->currentObject = state->selection->objnum;
    StartDragging(state);
    state->boxActive = 0;
    state->repaint = 1;
    return true;
}

bool DeleteCommand(EditorState* state, uint16_t, uint16_t) {
    if (state->currentObject < 0) return false;
    const bool several = state->selection != nullptr;
    // Things, and expert users in every mode, skip the question, as the tests before ConfirmBox
    // end the expression.
    const bool confirmed = state->editMode == OT_THINGS || settings.expert == 1 ||
                           ConfirmBox(-1, -1,
                                      several ? "Do you really want to delete these objects?"
                                              : "Do you really want to delete this object?",
                                      several ? "This will also delete the objects bound to them."
                                              : "This will also delete the objects bound to it.");
    if (confirmed) {
        if (several)
            RemoveObjects(state->editMode, &state->selection);
        else
            RemoveObject(state->editMode, state->currentObject);
        // The old number may now belong to another object or to none.
        state->currentObject = -1;
    }
    EndPointerModes(state);
    return true;
}
