// Marking: the current object in and out of the selection, the selection box, clearing.
#include "base/settings.h"
#include "base/tones.h"
#include "editor/commands.h"
#include "editor/map_view.h"
#include "editor/marks.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

constexpr int16_t kBoxColour = 3; // cyan
constexpr uint32_t kBoxRefreshMs = 50;

// The rubber band from the box's fixed corner to the map point under the pointer.
void BoxOutline(const EditorState& state) {
    const int16_t bx = state.boxX, by = state.boxY;
    const int16_t px = ToMapX(view.pointerX), py = ToMapY(view.pointerY);
    MapLine(bx, by, bx, py);
    MapLine(bx, py, px, py);
    MapLine(px, py, px, by);
    MapLine(px, by, bx, by);
}

// The box ends: its objects become the selection, added to the old one with `addselbox`.
void CloseBox(EditorState* state) {
    state->boxActive = 0;
    state->repaint = 1;
    SelectionList aside = nullptr;
    if (settings.addselbox == 1)
        aside = state->selection;
    else
        ClearSelection(&state->selection);
    state->selection = BoxSelection(state->editMode, state->boxX, state->boxY,
                                    ToMapX(view.pointerX), ToMapY(view.pointerY));
    while (aside != nullptr) {
        const int16_t n = aside->objnum;
        if (!InSelection(state->selection, n)) SelectObject(&state->selection, n);
        UnSelectObject(&aside, n); // the first entry holds n: only that one goes
    }
    if (state->selection != nullptr) {
        state->currentObject = state->selection->objnum;
        PlayTone(440, 10);
    } else {
        state->currentObject = -1;
    }
}

} // namespace

bool MarkCommand(EditorState* state, uint16_t, uint16_t shift) {
    if (state->boxActive) {
        CloseBox(state);
    } else if (shift & (SHIFT_LEFT | SHIFT_RIGHT)) {
        state->boxX = ToMapX(view.pointerX);
        state->boxY = ToMapY(view.pointerY);
        state->boxActive = 1;
        state->dragging = 0;
    } else if (state->currentObject < 0) {
        return false;
    } else {
        if (InSelection(state->selection, state->currentObject))
            UnSelectObject(&state->selection, state->currentObject);
        else
            SelectObject(&state->selection, state->currentObject);
        HidePointer();
        MarkObject(state->editMode, state->currentObject, MARK_SELECTED);
        ShowPointer();
        if (state->selection != nullptr) PlayTone(440, 10);
        state->dragging = 0;
    }
    return true;
}

bool ClearMarksCommand(EditorState* state, uint16_t, uint16_t) {
    ClearSelection(&state->selection);
    EndPointerModes(state);
    return true;
}

void BoxStep(EditorState* state) {
    SetDrawColour(kBoxColour);
    SetXorMode(true);
    HidePointer();
    BoxOutline(*state);
    ShowPointer();
    WaitMilliseconds(kBoxRefreshMs);
    HidePointer();
    BoxOutline(*state);
    SetXorMode(false);
    ShowPointer();
}
