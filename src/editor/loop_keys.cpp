// The editor loop's key table: zoom, pointer and view moves, modes, grid, objects, leaving.
#include <cctype>

#include "base/settings.h"
#include "base/tones.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/editor.h"
#include "editor/frame.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// CarryOutKey tests both limits against the scale before a step, not after it. Zooming in from 2
// is allowed and lands on 4, where the next step is refused.
constexpr float kZoomInLimit = 4.0f;
constexpr double kZoomOutLimit = 0.05;
constexpr uint16_t kAnyShift = SHIFT_LEFT | SHIFT_RIGHT;

// T(v): a screen distance in map units at the current scale, truncated toward zero, exactly as
// the transforms compute it.
int16_t MapDistance(int16_t pixels) {
    // At scale 0.5, 160 pixels give 320 map units; at scale 2, -5 pixels give -2, not -3. The
    // result depends on view.viewScale at the moment of the call, so callers that change the scale
    // must mind the order.
    return int16_t(int32_t(double(pixels) / double(view.viewScale)));
}

// Moves the pointer; through the mouse driver when there is one, so that its next reading
// reports the new place.
void MovePointer(int16_t dx, int16_t dy) {
    const int16_t x = int16_t(view.pointerX + dx), y = int16_t(view.pointerY + dy);
    // With a mouse the view's pointer is not written here: ReadPointer fetches the new place on
    // the next pass. Without one nothing else would bring it over, so it is set directly.
    if (mouseAvailable) {
        PlaceMouse(x, y);
    } else {
        view.pointerX = x;
        view.pointerY = y;
    }
}

// Moves the pointer by a whole moveStep or not at all. With the pointer at y 15 and a step of 20,
// Up is refused rather than cut short at 0, while a step of 1 still gets through. False makes
// CarryOutKey sound the warning tone.
bool ArrowKey(uint16_t key) {
    const int16_t step = moveStep;
    switch (key) {
    case KEY_UP:
        if (view.pointerY - step < 0) return false;
        MovePointer(0, int16_t(-step));
        return true;
    case KEY_DOWN:
        if (view.pointerY + step > graphics.screenMaxY) return false;
        MovePointer(0, step);
        return true;
    case KEY_LEFT:
        if (view.pointerX - step < 0) return false;
        MovePointer(int16_t(-step), 0);
        return true;
    case KEY_RIGHT:
        if (view.pointerX + step > graphics.screenMaxX) return false;
        MovePointer(step, 0);
        return true;
    default:
        return false;
    }
}

// PgUp, PgDn, Home and End: half a screen, while the screen centre lies inside the level's
// bounds in that direction. False when refused.
bool PageKey(uint16_t key) {
    switch (key) {
    case KEY_PGUP:
        // The bound is tested before the move, so the last page may carry the centre past maxY;
        // only the next press is refused. Map y grows upwards, so PgUp adds: with screenMidY 240
        // and scale 0.5 the view rises by 480 units.
        if (view.viewY >= level.maxY) return false;
        view.viewY = int16_t(view.viewY + MapDistance(graphics.screenMidY));
        return true;
    case KEY_PGDN:
        if (view.viewY <= level.minY) return false;
        view.viewY = int16_t(view.viewY - MapDistance(graphics.screenMidY));
        return true;
    case KEY_HOME:
        if (view.viewX <= level.minX) return false;
        view.viewX = int16_t(view.viewX - MapDistance(graphics.screenMidX));
        return true;
    case KEY_END:
        if (view.viewX >= level.maxX) return false;
        view.viewX = int16_t(view.viewX + MapDistance(graphics.screenMidX));
        return true;
    default:
        return false;
    }
}

// Halves the step and wraps round through 0: 256, 128, 64, 32, 16, 8, 0, then 256 again.
int16_t FinerGrid(int16_t step) {
    if (step == 0) return 256;
    return step > 8 ? int16_t(step / 2) : 0;
}
// Runs the same cycle the other way: 0, 8, 16 and so on up to 256, then 0. The two functions must
// keep the same end values, or G and Shift+G would no longer undo each other.
int16_t CoarserGrid(int16_t step) {
    if (step == 0) return 8;
    return step < 256 ? int16_t(step * 2) : 0;
}

// Steps to the next number and wraps from the last object to 0. With no current object (-1) it
// starts at 0; when the mode has no objects, last is negative and the result stays -1.
void NextObject(EditorState* state) {
    const int16_t last = LastObjectNumber(state->editMode);
    if (state->currentObject < last)
        state->currentObject = int16_t(state->currentObject + 1);
    else
        state->currentObject = last >= 0 ? 0 : -1;
}

// Object 0 and no object (-1) both go to the last one, so this also serves as a way in from the
// end.
void PreviousObject(EditorState* state) {
    if (state->currentObject > 0)
        state->currentObject = int16_t(state->currentObject - 1);
    else
        state->currentObject = LastObjectNumber(state->editMode);
}

// Esc: ends a drag or drops a box first; otherwise leaves, asking when there are unsaved
// changes.
void LeaveKey(EditorState* state) {
    // One press undoes one thing: during a drag, Esc only ends the drag, and a further press is
    // needed to leave.
    if (state->dragging) {
        state->dragging = 0;
    } else if (state->boxActive) {
        state->boxActive = 0;
    } else {
        // The selection goes before the question is asked, so a user who answers no stays in the
        // editor without it. The repaint below then redraws the map without the old marks.
        ClearSelection(&state->selection);
        if (level.levelChanged == 0 ||
            ConfirmBox(-1, -1, "You have unsaved changes.  Do you really want to quit?", nullptr))
            state->leaving = 1;
        else
            state->repaint = 1;
    }
}

// Digit n sets the scale to 1/n: '1' gives 1, '4' gives 0.25. '0' stands for 1/10 and needs its
// own case, as the division would otherwise be by zero.
void DigitScale(char digit) {
    ZoomAboutPointer(digit == '0' ? 0.1f : float(1.0L / (digit - '0')));
}

// The mode letters and Tab; false for any other key.
bool ModeKey(EditorState* state, uint16_t key, char ch) {
    // Only the low byte is compared, so Tab matches both from the keyboard, with its scan code,
    // and from the Modes menu, which returns a bare 9. Shift+Tab is recognised by its whole code
    // instead.
    if ((key & 0xFF) == 9) {
        ChangeEditMode(state, NextEditMode(state->editMode), true);
    } else if (key == KEY_SHIFT_TAB) {
        ChangeEditMode(state, PreviousEditMode(state->editMode), true);
    } else if (ch == 'T') {
        ChangeEditMode(state, OT_THINGS, false);
    } else if (ch == 'V') {
        ChangeEditMode(state, OT_VERTEXES, false);
    } else if (ch == 'L') {
        ChangeEditMode(state, OT_LINEDEFS, false);
    } else if (ch == 'S') {
        ChangeEditMode(state, OT_SECTORS, false);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Below 1 the scale is treated as 1/n and n drops by one; from 1 on it doubles. Repeated steps go
// 1/3, 1/2, 1, 2, 4.
float ZoomedIn(float scale) {
    const long double s = scale;
    return float(s < 1 ? 1 / (1 / s - 1) : s * 2);
}

// The reverse of ZoomedIn: 4, 2, 1, then 1/2, 1/3, 1/4. At exactly 1 both formulas give 1/2, so
// the two ranges join without a gap.
float ZoomedOut(float scale) {
    const long double s = scale;
    return float(s < 1 ? 1 / (1 / s + 1) : s / 2);
}

// Keeps the map point under the pointer in place, to within truncation. With viewX 0, the pointer
// 100 pixels right of the centre and the scale going from 0.5 to 1, viewX becomes 200 and then
// 100, and the pointer is still at map x 200.
void ZoomAboutPointer(float newScale) {
    const int16_t dx = int16_t(view.pointerX - graphics.screenMidX);
    // Screen y grows downwards and map y upwards, hence the reversed difference.
    const int16_t dy = int16_t(graphics.screenMidY - view.pointerY);
    view.viewX = int16_t(view.viewX + MapDistance(dx));
    view.viewY = int16_t(view.viewY + MapDistance(dy));
    // The scale must change between the two moves: MapDistance reads it, so the first move uses
    // the old scale and the second the new one.
    view.viewScale = newScale;
    view.viewX = int16_t(view.viewX - MapDistance(dx));
    view.viewY = int16_t(view.viewY - MapDistance(dy));
}

// Runs the first branch that matches the key, whether it was typed or returned by a menu. Commands
// leave their wishes in the state: repaint is served by the next EditorPass, leaving ends the loop
// right after this call. A branch that can be refused puts the outcome in done.
void CarryOutKey(EditorState* state, uint16_t key, uint16_t shift) {
    if (key == 0) return; // a menu cancelled, or one that ran its operation already
    const uint16_t low = key & 0xFF;
    // Letters match in either case. A code whose low byte is not printable gives 0, which equals
    // none of the characters tested below.
    const char ch = low >= 32 && low <= 126 ? char(toupper(low)) : 0;
    const bool shifted = shift & kAnyShift;
    bool done = true;
    if (ch == 'Q') {
        QuitCommand(state);
    } else if (low == 27) {
        LeaveKey(state);
    } else if (key == KEY_F1) {
        ShowEditorHelp(state->editMode, state->gridStep);
        state->repaint = 1;
    } else if (key == KEY_F2) {
        SaveCommand(state);
        state->repaint = 1;
    } else if (key == KEY_F3) {
        SaveAsCommand(state);
        state->repaint = 1;
    } else if (key == KEY_F5 || key == KEY_F8 || key == KEY_F9 || key == KEY_F10) {
        // Preferences, the operations menu, the shapes and the checks are still to come.
        NotYetBox();
        state->repaint = 1;
    } else if (ch == 'I') {
        settings.infobar = settings.infobar ? 0 : 1;
        state->repaint = 1;
    } else if (ch == '+' || ch == '=') {
        if ((done = view.viewScale < kZoomInLimit)) {
            ZoomAboutPointer(ZoomedIn(view.viewScale));
            state->repaint = 1;
        }
    } else if (ch == '-' || ch == '_') {
        if ((done = view.viewScale > kZoomOutLimit)) {
            ZoomAboutPointer(ZoomedOut(view.viewScale));
            state->repaint = 1;
        }
    } else if (ch >= '0' && ch <= '9') {
        DigitScale(ch);
        state->repaint = 1;
    } else if (key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT) {
        // No repaint: the map stays as it is, and EditorPass notices the moved pointer by itself.
        done = ArrowKey(key);
    } else if (key == KEY_PGUP || key == KEY_PGDN || key == KEY_HOME || key == KEY_END) {
        if ((done = PageKey(key))) state->repaint = 1;
    } else if (ch == ' ') {
        // Any step other than 1 becomes 1. The step also sets how fast ScrollAtEdges scrolls.
        moveStep = moveStep == 1 ? 20 : 1;
    } else if (ModeKey(state, key, ch)) {
    } else if (ch == 'G') {
        state->gridStep = shifted ? CoarserGrid(state->gridStep) : FinerGrid(state->gridStep);
        state->repaint = 1;
    } else if (ch == 'H') {
        if (shifted)
            state->gridStep = 0;
        else
            state->gridVisible = state->gridVisible ? 0 : 1;
        state->repaint = 1;
    } else if (ch == 'R') {
        // EditorPass erases the drawn pointer before this call and draws it again afterwards, so
        // the shape can change here without leaving a trace of the old one.
        state->rulerShown = state->rulerShown ? 0 : 1;
    } else if (ch == 'D') {
        DragCommand(state);
    } else if (ch == 'N' || ch == '>') {
        NextObject(state);
        state->repaint = 1;
    } else if (ch == 'P' || ch == '<') {
        PreviousObject(state);
        state->repaint = 1;
    } else if (ch == 'J' || ch == '#') {
        // Jumping asks for the object's number, which its dialog does not do yet.
        NotYetBox();
        state->markedObject = state->currentObject;
        state->repaint = 1;
    } else if (ch == 'M') {
        MarkCommand(state, shift);
    } else if (ch == 'C') {
        ClearSelection(&state->selection);
        state->dragging = 0;
        state->boxActive = 0;
        state->repaint = 1;
    } else if (ch == 'O') {
        // Without a current object (-1) the command is not called and the key counts as refused;
        // Enter and Del follow the same rule.
        if ((done = state->currentObject >= 0)) CopyCommand(state);
    } else if (low == 13) {
        // Property editing is still to come.
        if ((done = state->currentObject >= 0)) {
            NotYetBox();
            state->dragging = 0;
            state->boxActive = 0;
            state->repaint = 1;
        }
    } else if (key == KEY_DEL) {
        if ((done = state->currentObject >= 0)) DeleteCommand(state);
    } else if (key == KEY_INS) {
        InsertCommand(state, shift);
    } else {
        done = false;
    }
    if (!done) WarnTone();
}
