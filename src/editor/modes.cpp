// Editing modes: Tab order, and carrying a selection over from one mode to the next.
#include <cctype>

#include "base/settings.h"
#include "editor/commands.h"
#include "editor/editor.h"
#include "objects/selection.h"

// The Tab cycle runs Things, Vertexes, LineDefs, Sectors and back to Things; the default closes it
// from Sectors and also catches any other value. PreviousEditMode is its exact inverse, so a
// change to the order has to be made in both.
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

// Every mode command here ends in this function. It must convert the selection before editMode is
// overwritten, since ConvertSelection needs the old kind as well as the new.
void ChangeEditMode(EditorState* state, ObjectType newMode, bool convert) {
    if (convert && state->selection != nullptr)
        state->selection = ConvertSelection(state->selection, state->editMode, newMode);
    else
        ClearSelection(&state->selection);
    state->editMode = newMode;
    // Object 0 becomes current only if the new mode has objects and select0 is 1; otherwise -1
    // stands for none. The marked and held numbers are dropped too, as they counted objects of the
    // old kind.
    state->currentObject = LastObjectNumber(newMode) >= 0 && settings.select0 == 1 ? 0 : -1;
    state->markedObject = -1;
    state->heldObject = -1;
    EndPointerModes(state);
}

void EndPointerModes(EditorState* state) {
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
    // Only the low byte is compared, in either case of letter. ALT_S, 0x1F00, has a low byte of 0
    // and so returns false here.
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
