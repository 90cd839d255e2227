// The editor's help screen: the keys and mouse buttons, over the map until a key is pressed.
#include <cstring>

#include "base/settings.h"
#include "editor/commands.h"
#include "editor/frame.h"
#include "editor/map_view.h"
#include "names/names.h"
#include "platform/input.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {
// Top left corner of the help box in screen pixels. The box and nearly all the text are placed
// relative to it, but the mode title is centred from a fixed x of 269, so a change to x0 must be
// made there too.
constexpr int16_t x0 = 137, y0 = 50;
} // namespace

// Paints the box over the map and waits for input. It does not restore what it covered, so the
// caller has to have the map repainted, as HelpCommand does.
void ShowEditorHelp(ObjectType mode, int16_t gridStep) {
    HidePointer();
    RaisedBox(x0, y0, x0 + 364, y0 + 355);
    SetDrawColour(LIGHT_CYAN);
    ScreenText(x0 + 100, y0 + 20, "%s", kProgramTitle);
    const char* title = EditModeTitle(mode);
    // Each further letter in the title moves the start 4 pixels left, half of an 8-pixel
    // character, so the line stays centred: six letters start at 269 - 24 = 245, eight at 237.
    ScreenText(int16_t(269 - 4 * int16_t(strlen(title))), y0 + 32, "- %s Editor -", title);

    SetDrawColour(BLACK);
    ScreenText(x0 + 10, y0 + 60, "Use the mouse or the cursor keys to move");
    ScreenText(-1, -1, "around.  The map scrolls when the pointer");
    ScreenText(-1, -1, "reaches the edge of the screen.");
    ScreenText(x0 + 10, y0 + 100, "Other useful keys are:");
    // From here to the mouse heading at y0 + 265 there are 150 pixels, which fifteen rows of 10
    // fill exactly. An added row needs everything below moved down and the box made taller.
    ScreenText(x0 + 10, y0 + 115, "Q     - Quit, saving changes");
    ScreenText(-1, -1, "Esc   - Exit without saving changes");
    ScreenText(-1, -1, "Tab   - Switch to the next editing mode");
    ScreenText(-1, -1, "Space - Change the move/scroll speed");
    // Shown as map units per pixel, rounded to the nearest whole number: a viewScale of 0.25 gives
    // 4.
    ScreenText(-1, -1, "+/-   - Change the map scale (current: %d)",
               int(int32_t(1.0L / view.viewScale + 0.5L)));
    ScreenText(-1, -1, "G     - Change the grid scale (cur.: %d)", gridStep);
    ScreenText(-1, -1, "N, >  - Jump to the next object.");
    ScreenText(-1, -1, "P, <  - Jump to the previous object.");
    ScreenText(-1, -1, "J, #  - Jump to a specific object (enter #)");
    ScreenText(-1, -1, "M     - Mark/unmark current object (select)");
    // Either branch prints one row, so the rows below keep their places in each mode.
    if (mode == OT_THINGS || mode == OT_VERTEXES)
        ScreenText(-1, -1, "D     - Toggle drag mode");
    else
        ScreenText(-1, -1, "C     - Clear all marks and redraw map");
    ScreenText(-1, -1, "Ins   - Insert a new object");
    ScreenText(-1, -1, "Del   - Delete the current object");
    ScreenText(-1, -1, "Enter - Edit the current/selected object(s)");
    ScreenText(-1, -1, "Ctrl+Z, Ctrl+Y - Undo, redo the last change");
    ScreenText(x0 + 10, y0 + 265, "Mouse buttons:");
    if (settings.swapbuttons == 1) {
        ScreenText(x0 + 10, y0 + 280, "Left  - Edit the current/selected object(s)");
        ScreenText(-1, -1, "Middle- Mark/unmark the current object.");
    } else {
        ScreenText(x0 + 10, y0 + 280, "Left  - Mark/unmark the current object");
        ScreenText(-1, -1, "Middle- Edit the current/selected object(s)");
    }
    ScreenText(-1, -1, "Right - Drag the current/selected object(s)");
    ScreenText(x0 + 10, y0 + 310, "F6    - Play the level in the game");
    ScreenText(x0 + 10, y0 + 320, "More in README.md and in man mav2");
    SetDrawColour(YELLOW);
    ScreenText(x0 + 10, y0 + 340, "Press any key to return to the editor...");
    // The pointer stays hidden until this returns; a new early exit above would also have to call
    // ShowPointer.
    ReadKeyOrClick();
    ShowPointer();
}

bool HelpCommand(EditorState* state, uint16_t, uint16_t) {
    ShowEditorHelp(state->editMode, state->gridStep);
    state->repaint = 1;
    return true;
}
