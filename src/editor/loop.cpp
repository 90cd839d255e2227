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
#include "editor/menu_bar.h"
#include "level/history.h"
#include "level/level.h"
#include "platform/input.h"
#include "save/recovery.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

int16_t moveStep = 20;

namespace {

constexpr int16_t kPickBox = 4; // pixels around the pointer that find an object
constexpr uint16_t kAnyShift = SHIFT_LEFT | SHIFT_RIGHT;

bool PointerIsDrawn(const EditorState& state) {
    return settings.fakecursor || state.rulerShown;
}

// The drawn pointer (the cross without a mouse, or the ruler) is an exclusive-or drawing: the
// same call draws and erases it.
void TogglePointerMark(const EditorState& state) {
    ViewPointerMark(state.rulerShown);
}

// The gesture a change of the mouse buttons stands for.
Gesture ButtonGesture(const EditorState& state, int16_t buttons) {
    const bool swapped = settings.swapbuttons == 1;
    const Gesture mark = swapped ? GESTURE_EDIT_BUTTON : GESTURE_MARK_BUTTON;
    const Gesture edit = swapped ? GESTURE_MARK_BUTTON : GESTURE_EDIT_BUTTON;
    switch (buttons) {
    case MOUSE_LEFT:
        return mark;
    case MOUSE_RIGHT:
        return state.dragging ? GESTURE_NONE : GESTURE_DRAG_BUTTON;
    case MOUSE_LEFT | MOUSE_RIGHT:
    case MOUSE_MIDDLE:
        return edit;
    default: { // released: closes the box, ends the drag
        Gesture gesture = GESTURE_NONE;
        if (state.boxActive) gesture = GESTURE_MARK_BUTTON;
        if (state.dragging) gesture = GESTURE_DRAG_BUTTON;
        return gesture;
    }
    }
}

// Takes the pointer's next event; a click on the menu bar, a change of the buttons or a wheel
// step may stand for a key or a gesture.
void ReadPointer(EditorState* state, EditorInput* input) {
    if (PointerIsDrawn(*state)) TogglePointerMark(*state);
    InputEvent e;
    const bool taken = TakePointerEvent(&e);
    int16_t buttons = 0;
    LastMouseState(&view.pointerX, &view.pointerY, &buttons);
    if (PointerIsDrawn(*state)) TogglePointerMark(*state);
    if (buttons == MOUSE_LEFT && view.pointerY < kMenuBarHeight) {
        input->shift = SHIFT_ALT;
        input->key = MenuBarKey(view.pointerX);
        if (input->key == 0) WarnTone();
    } else if (buttons != state->lastButtons) {
        input->gesture = ButtonGesture(*state, buttons);
        input->shift = ShiftFlags();
        // The second press of a double click on an object opens its properties instead of
        // marking it again.
        if (input->gesture == GESTURE_MARK_BUTTON && buttons == MOUSE_LEFT && taken &&
            e.type == EVENT_BUTTON_DOWN && e.clicks >= 2 && ObjectUnderPointer(*state) >= 0)
            input->gesture = GESTURE_DOUBLE_CLICK;
        if (input->gesture == GESTURE_MARK_BUTTON && buttons == MOUSE_LEFT)
            NoteLeftPress(state, input->shift);
    } else if (taken && e.type == EVENT_WHEEL && e.wheel != 0) {
        input->gesture = e.wheel > 0 ? GESTURE_WHEEL_UP : GESTURE_WHEEL_DOWN;
        input->shift = ShiftFlags();
    }
    state->lastButtons = buttons;
    if (view.pointerY >= kMenuBarHeight && PointerInWindow()) {
        state->mapPointerX = view.pointerX;
        state->mapPointerY = view.pointerY;
    }
}

// A key of the menu bar's titles (Alt held) opens its menu; the choice becomes the input. A
// gesture with Alt has no menu.
void OpenMenuOfKey(EditorState* state, EditorInput* input) {
    MenuChoice choice;
    if (input->gesture != GESTURE_NONE)
        WarnTone();
    else
        choice = RunPullDownMenu(state, input->key);
    // The menu moved the pointer to its item; what the item asks for happens where the pointer
    // was on the map. The next pass reads the pointer where the menu left it.
    if (choice.key != 0 && mouseAvailable) {
        view.pointerX = state->mapPointerX;
        view.pointerY = state->mapPointerY;
    }
    input->key = choice.key;
    input->gesture = GESTURE_NONE;
    state->repaint = 1;
    if (choice.notImplemented) {
        NotYetBox();
        WarnTone();
    }
}

// When neither dragging nor a box: the object under the pointer becomes current; over
// nothing (or with Shift held) the current object stays.
void FollowPointer(EditorState* state) {
    state->markedObject = state->currentObject;
    if (ShiftFlags() & kAnyShift) return;
    const int16_t x = view.pointerX, y = view.pointerY;
    if (state->heldObject >= 0) {
        if (state->heldObject == state->currentObject && x == state->heldX && y == state->heldY)
            return;
        state->heldObject = -1;
    }
    const int16_t found = ObjectUnderPointer(*state);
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

// The pointer's next event is its leaving the window.
bool LeavingNext() {
    InputEvent next;
    return NextEvent(&next) && next.type == EVENT_WINDOW_LEAVE;
}

// The map scrolls while the pointer rests at an edge of the window. Without a mouse the
// pointer is pushed back inwards by moveStep each time.
void ScrollAtEdges(EditorState* state) {
    if (ShiftFlags() & SHIFT_SCROLL_LOCK) return;
    const bool mouse = mouseAvailable != 0;
    // A pointer that left the window rests where it crossed the edge: it is not pointing there,
    // nor on its way out (the window system moves it to the edge just before it leaves).
    if (mouse && (!PointerInWindow() || LeavingNext())) return;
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

int16_t ObjectUnderPointer(const EditorState& state) {
    const int16_t x = view.pointerX, y = view.pointerY;
    return FindObjectInBox(state.editMode, ToMapX(int16_t(x - kPickBox)),
                           ToMapY(int16_t(y + kPickBox)), ToMapX(int16_t(x + kPickBox)),
                           ToMapY(int16_t(y - kPickBox)));
}

void RepaintMap(const EditorState& state) {
    HidePointer();
    PaintMap(state.editMode, state.gridStep, state.gridVisible);
    MarkSelection(state.editMode, state.selection);
    ShowPointer();
}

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
        state->mapPointerX = view.pointerX;
        state->mapPointerY = view.pointerY;
        state->lastButtons = 0;
    } else {
        settings.fakecursor = 1;
    }
    StartHistory();
}

bool EditorPass(EditorState* state) {
    // A window the user resized or maximized shows more map at the same pixel scale; the menu
    // bar and the info bar go to its new edges.
    if (FollowWindowSize()) {
        if (mouseAvailable) ConfineMouseToScreen();
        state->repaint = 1;
    }
    EditorInput input;
    if (mouseAvailable) ReadPointer(state, &input);

    if (InfoBarNoticeExpired()) state->repaint = 1;
    if (mouseAvailable) FollowLeftPress(state, state->lastButtons);
    if (state->dragging)
        DragStep(state);
    else if (state->boxActive)
        BoxStep(state);
    else if (!state->panelPending)
        FollowPointer(state);

    if (state->repaint) RepaintMap(*state);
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

    const bool idle = input.key == 0 && input.gesture == GESTURE_NONE && !KeyIsNext();
    if (!idle) {
        if (input.key == 0 && input.gesture == GESTURE_NONE) {
            input.key = ReadKey();
            input.shift = ShiftFlags();
        }
        if (input.shift & SHIFT_ALT) OpenMenuOfKey(state, &input);
        if (PointerIsDrawn(*state)) TogglePointerMark(*state);
        // The mark a left press toggles: the current object, the one under the pointer or the last.
        if (input.gesture == GESTURE_MARK_BUTTON && state->pressActive)
            state->pressToggled = state->currentObject;
        if (input.gesture != GESTURE_NONE)
            CarryOutGesture(state, input.gesture, input.shift);
        else
            CarryOutKey(state, input.key, input.shift);
        RecordEditorStep(*state);
        if (PointerIsDrawn(*state)) TogglePointerMark(*state);
        if (state->leaving) return false;
    }
    ScrollAtEdges(state);
    if (idle) AutosaveStep(state);
    return true;
}

void RunEditor(int16_t levelNumber) {
    EditorState state;
    StartEditor(&state, levelNumber);
    ArmRecovery(&state.levelNumber);
    StartAutosaves();
    while (EditorPass(&state)) {
    }
    FinishAutosaves();
    DisarmRecovery();
    ClearSelection(&state.selection);
    ClearHistory();
}
