// The left button as on today's desktops: a press that moves drags the object under it, or
// stretches a selection box from empty map; a press that does not move marks, as it always did.
#include <cstdlib>

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/map_view.h"
#include "objects/selection.h"
#include "platform/input.h"
#include "ui/graphics.h"

namespace {

// How far the pointer moves, in pixels, before a press becomes a drag or a box.
constexpr int16_t kDragThreshold = 3;

// Puts back the mark the press toggled: the drag or the box is what the press meant.
void UndoPressMark(EditorState* state) {
    const int16_t n = state->pressToggled;
    if (n < 0) return;
    if (InSelection(state->selection, n))
        UnSelectObject(&state->selection, n);
    else
        SelectObject(&state->selection, n);
}

} // namespace

void NoteLeftPress(EditorState* state, uint16_t shift) {
    state->pressActive = 0;
    // With Shift the press opens a box at once; an open box or drag ends with this press.
    if ((shift & (SHIFT_LEFT | SHIFT_RIGHT)) || state->boxActive || state->dragging) return;
    state->pressActive = 1;
    state->pressX = view.pointerX;
    state->pressY = view.pointerY;
    state->pressObject = ObjectUnderPointer(*state);
    state->pressToggled = -1; // known once the pass has found its current object
}

void FollowLeftPress(EditorState* state, int16_t buttons) {
    if (!state->pressActive) return;
    if (buttons != MOUSE_LEFT || state->dragging || state->boxActive) {
        state->pressActive = 0;
        return;
    }
    if (std::abs(view.pointerX - state->pressX) < kDragThreshold &&
        std::abs(view.pointerY - state->pressY) < kDragThreshold)
        return;
    state->pressActive = 0;
    UndoPressMark(state);
    state->repaint = 1;
    if (state->pressObject >= 0) {
        state->currentObject = state->pressObject;
        StartDragging(state);
    } else {
        state->boxX = ToMapX(state->pressX);
        state->boxY = ToMapY(state->pressY);
        state->boxActive = 1;
    }
}
