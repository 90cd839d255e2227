// The editor main loop: the start and one pass (mouse, object under the pointer, repaint, key).
#include "base/settings.h"
#include "base/tones.h"
#include "editobj/panels.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/editor.h"
#include "editor/key_table.h"
#include "editor/map_view.h"
#include "editor/marks.h"
#include "editor/recovery.h"
#include "level/history.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

int16_t moveStep = 20;

namespace {

constexpr int16_t kMenuBarHeight = 17; // clicks above this line are on the menu bar
constexpr int16_t kPickBox = 4;        // pixels around the pointer that find an object
constexpr uint16_t kAnyShift = SHIFT_LEFT | SHIFT_RIGHT;

bool PointerIsDrawn(const EditorState& state) {
    return settings.fakecursor || state.rulerShown;
}

// The drawn pointer (the cross without a mouse, or the ruler) is an exclusive-or drawing: the
// same call draws and erases it.
void TogglePointerMark(const EditorState& state) {
    ViewPointerMark(state.rulerShown);
}

// The key (of the key table) a change of the mouse buttons stands for, 0 for none.
uint16_t ButtonKey(const EditorState& state, int16_t buttons) {
    const uint16_t mark = KEY_MOUSE_MARK, edit = KEY_MOUSE_EDIT, drag = KEY_MOUSE_DRAG;
    const bool swapped = settings.swapbuttons == 1;
    switch (buttons) {
    case MOUSE_LEFT:
        return swapped ? edit : mark;
    case MOUSE_RIGHT:
        return state.dragging ? 0 : drag;
    case MOUSE_LEFT | MOUSE_RIGHT:
    case MOUSE_MIDDLE:
        return swapped ? mark : edit;
    default: {
        uint16_t key = 0;
        if (state.boxActive) key = mark;
        if (state.dragging) key = drag;
        return key;
    }
    }
}

// Reads the mouse; a click on the menu bar or a change of the buttons may
// stand for a key.
void ReadPointer(EditorState* state, uint16_t* key, uint16_t* shift) {
    if (PointerIsDrawn(*state)) TogglePointerMark(*state);
    int16_t buttons = 0;
    ReadMouse(&view.pointerX, &view.pointerY, &buttons);
    if (PointerIsDrawn(*state)) TogglePointerMark(*state);
    if (buttons == MOUSE_LEFT && view.pointerY < kMenuBarHeight) {
        *shift = SHIFT_ALT;
        *key = MenuBarKey(view.pointerX);
        if (*key == 0) WarnTone();
    } else if (buttons != state->lastButtons) {
        *key = ButtonKey(*state, buttons);
        *shift = ShiftFlags();
    } else if (const int16_t wheel = WheelSteps(); wheel != 0) {
        *key = wheel > 0 ? KEY_WHEEL_UP : KEY_WHEEL_DOWN;
        *shift = ShiftFlags();
    }
    state->lastButtons = buttons;
}

// When neither dragging nor a box: the object under the pointer becomes current; over
// nothing (or with Shift held) the current object stays.
void FollowPointer(EditorState* state) {
    state->markedObject = state->currentObject;
    if (ShiftFlags() & kAnyShift) return;
    const int16_t x = view.pointerX, y = view.pointerY;
    const int16_t found = FindObjectInBox(
        state->editMode, ToMapX(int16_t(x - kPickBox)), ToMapY(int16_t(y + kPickBox)),
        ToMapX(int16_t(x + kPickBox)), ToMapY(int16_t(y - kPickBox)));
    state->currentObject = found == -1 ? state->markedObject : found;
}

// Moves the yellow mark to the current object and shows its panel, or puts the panel
// off when a key is already waiting.
void ShowCurrentObject(EditorState* state) {
    state->panelPending = 0;
    HidePointer();
    if (!state->repaint && state->markedObject >= 0)
        MarkObject(state->editMode, state->markedObject, MARK_CURRENT);
    if (state->currentObject != state->markedObject) {
        PlayTone(50, 10);
        state->markedObject = state->currentObject;
    }
    if (state->currentObject >= 0) MarkObject(state->editMode, state->currentObject, MARK_CURRENT);
    if (KeyTypedAhead()) // the picture is not finished yet: no present
        state->panelPending = 1;
    else
        ShowObjectPanel(state->editMode, state->currentObject);
    ShowPointer();
}

// The map scrolls while the pointer rests at an edge of the window. Without a mouse the
// pointer is pushed back inwards by moveStep each time.
void ScrollAtEdges(EditorState* state) {
    if (ShiftFlags() & SHIFT_SCROLL_LOCK) return;
    const bool mouse = mouseAvailable != 0;
    // A pointer that left the window rests where it crossed the edge: it is not pointing there.
    if (mouse && !PointerInWindow()) return;
    const int16_t top = mouse ? 2 : 20, other = mouse ? 8 : 20;
    const int16_t step = int16_t(int32_t(double(moveStep * 2) / double(view.viewScale)));
    const int16_t push = mouse ? 0 : moveStep;
    // Without a mouse the push moves the drawn pointer, which must not be left behind.
    const bool redraw = !mouse && PointerIsDrawn(*state);
    if (redraw) TogglePointerMark(*state);
    if (view.pointerY <= top) {
        view.pointerY = int16_t(view.pointerY + push);
        if (view.viewY < level.maxY) view.viewY = int16_t(view.viewY + step), state->repaint = 1;
    }
    if (view.pointerY >= graphics.screenMaxY - other) {
        view.pointerY = int16_t(view.pointerY - push);
        if (view.viewY > level.minY) view.viewY = int16_t(view.viewY - step), state->repaint = 1;
    }
    if (view.pointerX <= other) {
        view.pointerX = int16_t(view.pointerX + push);
        if (view.viewX > level.minX) view.viewX = int16_t(view.viewX - step), state->repaint = 1;
    }
    if (view.pointerX >= graphics.screenMaxX - other) {
        view.pointerX = int16_t(view.pointerX - push);
        if (view.viewX < level.maxX) view.viewX = int16_t(view.viewX + step), state->repaint = 1;
    }
    if (redraw) TogglePointerMark(*state);
}

} // namespace

void StartEditor(EditorState* state, int16_t levelNumber) {
    state->levelNumber = levelNumber;
    level.levelChanged = 0;
    // LineDefs whose stored play data does not fit them (renumbered Vertexes, none stored) need it
    // rebuilt.
    level.geometryChanged = level.playDataUnfit && level.linedefCount > 0 ? 1 : 0;
    if (settings.zoom < 1) settings.zoom = 1;
    if (settings.zoom > 20) settings.zoom = 20;
    view.viewScale = 1.0f / settings.zoom;
    SetPointerPlaces(&view.pointerX, &view.pointerY); // the editor sees it where a menu left it
    CentreViewOn(int16_t(int16_t(level.minX + level.maxX) / 2),
                 int16_t(int16_t(level.minY + level.maxY) / 2));
    if (mouseAvailable) {
        ConfineMouseToScreen();
        PlaceMouse(view.pointerX, view.pointerY);
        ShowMouse();
        state->lastButtons = 0;
    } else {
        settings.fakecursor = 1;
    }
    StartHistory();
}

bool EditorPass(EditorState* state) {
    uint16_t key = 0, shift = 0;
    if (mouseAvailable) ReadPointer(state, &key, &shift);

    if (state->dragging)
        DragStep(state);
    else if (state->boxActive)
        BoxStep(state);
    else if (!state->panelPending)
        FollowPointer(state);

    if (state->repaint) {
        HidePointer();
        PaintMap(state->editMode, state->gridStep, state->gridVisible);
        MarkSelection(state->editMode, state->selection);
        ShowPointer();
    }
    if (state->repaint || state->currentObject != state->markedObject || state->panelPending)
        ShowCurrentObject(state);
    if (state->repaint && PointerIsDrawn(*state)) TogglePointerMark(*state);
    if (state->repaint || view.pointerX != state->lastPointerX ||
        view.pointerY != state->lastPointerY) {
        ShowPointerPosition(); // hides the pointer itself
        state->lastPointerX = view.pointerX;
        state->lastPointerY = view.pointerY;
    }
    state->repaint = 0;

    if (key != 0 || KeyWaiting()) {
        if (key == 0) {
            key = ReadKey();
            shift = ShiftFlags();
        }
        if (shift & SHIFT_ALT) {
            key = RunPullDownMenu(state, key);
            state->repaint = 1;
        }
        if (key == 0xFFFF) { // a menu item without an action
            NotYetBox();
            state->repaint = 1;
        }
        if (PointerIsDrawn(*state)) TogglePointerMark(*state);
        CarryOutKey(state, key, shift);
        RecordEditorStep(*state);
        if (PointerIsDrawn(*state)) TogglePointerMark(*state);
        if (state->leaving) return false;
    }
    ScrollAtEdges(state);
    return true;
}

void RunEditor(int16_t levelNumber) {
    EditorState state;
    StartEditor(&state, levelNumber);
    ArmRecovery(&state);
    while (EditorPass(&state)) {
    }
    DisarmRecovery();
    ClearSelection(&state.selection);
    ClearHistory();
}
