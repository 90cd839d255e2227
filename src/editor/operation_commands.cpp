// The editor's ready-made operations: preferences, the mode's operations menu, pre-defined shapes.
#include "editobj/misc_operations.h"
#include "editor/commands.h"
#include "editor/map_view.h"
#include "editor/menu_bar.h"
#include "editor/preferences.h"
#include "level/level.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// The operations of the mode on the selection, or on the current object when nothing is selected.
void RunModeOperations(EditorState* state, int16_t x, int16_t y) {
    const bool borrowed = state->selection == nullptr && state->currentObject >= 0;
    if (borrowed) SelectObject(&state->selection, state->currentObject);
    ModeOperationsMenu(x, y, state->editMode, &state->selection);
    if (borrowed && state->selection != nullptr)
        UnSelectObject(&state->selection, state->currentObject);
    state->currentObject = -1;
    EndPointerModes(state);
}

// A shape at the map point under the pointer; its new LineDefs become the selection.
void RunInsertShape(EditorState* state, int16_t x, int16_t y) {
    const int16_t linedefs = level.linedefCount;
    ViewPointerMark(1); // the ruler shows where the shape's centre goes
    InsertShape(x, y, ToMapX(view.pointerX), ToMapY(view.pointerY));
    if (level.linedefCount > linedefs) {
        ClearSelection(&state->selection);
        for (int16_t n = linedefs; n < level.linedefCount; n++)
            SelectObject(&state->selection, n);
        state->editMode = OT_LINEDEFS;
        state->currentObject = int16_t(level.linedefCount - 1);
        state->markedObject = -1;
        state->dragging = 0;
        state->boxActive = 0;
    }
    state->repaint = 1;
}

} // namespace

bool PreferencesCommand(EditorState* state, uint16_t, uint16_t) {
    PreferencesMenu(-1, -1);
    state->repaint = 1;
    return true;
}

bool OperationsKeyCommand(EditorState* state, uint16_t, uint16_t) {
    RunModeOperations(state, -1, -1);
    return true;
}

bool ShapesKeyCommand(EditorState* state, uint16_t, uint16_t) {
    RunInsertShape(state, -1, -1);
    return true;
}

MenuChoice OperationsMenu(EditorState* state) {
    RunModeOperations(state, 234, 19);
    return {};
}

MenuChoice ShapesMenu(EditorState* state) {
    // Opened from the menu bar: the shape goes to the screen's centre. The mouse stays where it
    // is, so that it can go on along the bar to another menu.
    if (view.pointerY < 20) {
        view.pointerX = graphics.screenMidX;
        view.pointerY = graphics.screenMidY;
    }
    RunInsertShape(state, 282, 19);
    return {};
}
