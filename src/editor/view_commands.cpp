// The view commands: info bar, zoom and scale, pointer moves, scrolling, grid and ruler.

#include "base/settings.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/editor.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Each command returns true when it acted and false when it refused, and a refusal changes
// nothing. Zoom commands work out a new scale and hand it to ZoomAboutPointer, which moves the
// view centre so that the map stays put under the pointer. Scrolling moves that centre directly,
// and the arrow keys move the pointer by the shared moveStep. Grid and ruler choices live in the
// EditorState that is passed in, while position and scale live in the global view. Commands that
// alter the drawn map set repaint.
constexpr float kZoomInLimit = 4.0f;
constexpr double kZoomOutLimit = 0.05;

// T(v): a screen distance in map units at the current scale, truncated toward zero, exactly as
// the transforms compute it.
int16_t MapDistance(int16_t pixels) {
    // At scale 0.5, 100 pixels are 200 units; at scale 2, -15 pixels are -7 units, not -8. The
    // result depends on viewScale at the moment of the call.
    return int16_t(int32_t(double(pixels) / double(view.viewScale)));
}

// Moves the pointer; through the mouse driver when there is one, so that its next reading
// reports the new place.
void MovePointer(int16_t dx, int16_t dy) {
    // Makes no range check; ArrowKey has already refused moves that would leave the screen.
    const int16_t x = int16_t(view.pointerX + dx), y = int16_t(view.pointerY + dy);
    if (mouseAvailable) {
        PlaceMouse(x, y);
    } else {
        view.pointerX = x;
        view.pointerY = y;
    }
}

// A step that would cross the edge is refused, not shortened: at x = 15 with a step of 20,
// KEY_LEFT leaves the pointer at 15.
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
        // The bound is tested before the move, so one step may carry the centre past it; the next
        // step the same way is then refused.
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

// Halves down to 8, then turns the grid off, and from off starts again at 256: 256, 128, 64, 32,
// 16, 8, 0. CoarserGrid runs the same ring backwards.
int16_t FinerGrid(int16_t step) {
    if (step == 0) return 256;
    return step > 8 ? int16_t(step / 2) : 0;
}
int16_t CoarserGrid(int16_t step) {
    if (step == 0) return 8;
    return step < 256 ? int16_t(step * 2) : 0;
}

void DigitScale(char digit) {
    // '1' gives 1.0, '4' gives 0.25 and '0' stands for ten, giving 0.1. The character must be a
    // digit, as nothing here checks it.
    ZoomAboutPointer(digit == '0' ? 0.1f : float(1.0L / (digit - '0')));
}

} // namespace

float ZoomedIn(float scale) {
    const long double s = scale;
    // Below 1 the scale moves along the fractions 1/n, so 1/3 becomes 1/2 and 1/2 becomes 1; from
    // 1 on it doubles.
    return float(s < 1 ? 1 / (1 / s - 1) : s * 2);
}

float ZoomedOut(float scale) {
    const long double s = scale;
    // Exactly 1 takes the halving branch and gives 1/2; the next steps are 1/3 and 1/4.
    return float(s < 1 ? 1 / (1 / s + 1) : s / 2);
}

void ZoomAboutPointer(float newScale) {
    const int16_t dx = int16_t(view.pointerX - graphics.screenMidX);
    // Subtracted the other way round from dx, because screen y grows downward and map y upward.
    const int16_t dy = int16_t(graphics.screenMidY - view.pointerY);
    view.viewX = int16_t(view.viewX + MapDistance(dx));
    view.viewY = int16_t(view.viewY + MapDistance(dy));
    // The scale must change between the two pairs of moves, since MapDistance reads it. With viewX
    // 0, dx 100 and a scale going from 1 to 2, viewX becomes 100 and then 50, and the pointer is
    // still over map x 100.
    view.viewScale = newScale;
    view.viewX = int16_t(view.viewX - MapDistance(dx));
    view.viewY = int16_t(view.viewY - MapDistance(dy));
}

bool InfoBarCommand(EditorState* state, uint16_t, uint16_t) {
    settings.infobar = settings.infobar ? 0 : 1;
    state->repaint = 1;
    return true;
}

bool ZoomInCommand(EditorState* state, uint16_t, uint16_t) {
    if (view.viewScale >= kZoomInLimit) return false;
    ZoomAboutPointer(ZoomedIn(view.viewScale));
    state->repaint = 1;
    return true;
}

bool ZoomOutCommand(EditorState* state, uint16_t, uint16_t) {
    if (view.viewScale <= kZoomOutLimit) return false;
    ZoomAboutPointer(ZoomedOut(view.viewScale));
    state->repaint = 1;
    return true;
}

bool ScaleDigitCommand(EditorState* state, uint16_t key, uint16_t) {
    DigitScale(char(key & 0xFF));
    state->repaint = 1;
    return true;
}

bool MovePointerCommand(EditorState*, uint16_t key, uint16_t) {
    return ArrowKey(key);
}

bool ScrollCommand(EditorState* state, uint16_t key, uint16_t) {
    if (!PageKey(key)) return false;
    state->repaint = 1;
    return true;
}

bool PointerStepCommand(EditorState*, uint16_t, uint16_t) {
    // Any step other than 1 goes back to 1, so the toggle settles on 1 and 20 whatever it started
    // from.
    moveStep = moveStep == 1 ? 20 : 1;
    return true;
}

bool FinerGridCommand(EditorState* state, uint16_t, uint16_t) {
    state->gridStep = FinerGrid(state->gridStep);
    state->repaint = 1;
    return true;
}

bool CoarserGridCommand(EditorState* state, uint16_t, uint16_t) {
    state->gridStep = CoarserGrid(state->gridStep);
    state->repaint = 1;
    return true;
}

bool GridShownCommand(EditorState* state, uint16_t, uint16_t) {
    state->gridVisible = state->gridVisible ? 0 : 1;
    state->repaint = 1;
    return true;
}

bool GridOffCommand(EditorState* state, uint16_t, uint16_t) {
    state->gridStep = 0;
    state->repaint = 1;
    return true;
}

bool RulerCommand(EditorState* state, uint16_t, uint16_t) {
    state->rulerShown = state->rulerShown ? 0 : 1;
    return true;
}
