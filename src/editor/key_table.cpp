// The editor's key table and menu table: every key, mouse button and menu item the editor knows.
#include "editor/key_table.h"

#include <cctype>
#include <iterator>

#include "base/tones.h"
#include "editor/checks.h"
#include "editor/commands.h"
#include "editor/menu_bar.h"
#include "platform/input.h"
#include "ui/dialogs.h"

namespace {

// Checked in order; the first row that takes a key wins.
const KeyBinding keyBindings[] = {
    // Leaving, help and saving (save_commands.cpp, help.cpp)
    {'Q', ANY_SHIFT, QuitCommand},
    {27, ANY_SHIFT, LeaveCommand}, // Esc
    {KEY_F1, ANY_SHIFT, HelpCommand},
    {KEY_F2, ANY_SHIFT, SaveCommand},
    {KEY_CTRL_S, ANY_SHIFT, SaveCommand}, // as on today's desktops
    {KEY_F3, ANY_SHIFT, SaveAsCommand},
    {KEY_F6, ANY_SHIFT, PlayInGameCommand},
    {KEY_F4, ANY_SHIFT, View3dCommand}, // view3d_view.cpp
    // Preferences, the operations menu, pre-defined shapes (operation_commands.cpp)
    {KEY_F5, ANY_SHIFT, PreferencesCommand},
    {KEY_F8, ANY_SHIFT, OperationsKeyCommand},
    {KEY_F9, ANY_SHIFT, ShapesKeyCommand},
    {KEY_F10, ANY_SHIFT, CheckMenuCommand}, // check_menu.cpp
    // The view: info bar, scale, pointer, scrolling (view_commands.cpp)
    {'I', ANY_SHIFT, InfoBarCommand},
    {'+', ANY_SHIFT, ZoomInCommand},
    {'=', ANY_SHIFT, ZoomInCommand},
    {'-', ANY_SHIFT, ZoomOutCommand},
    {'_', ANY_SHIFT, ZoomOutCommand},
    {0, ANY_SHIFT, ZoomInCommand, GESTURE_WHEEL_UP}, // at the pointer, as the keys
    {0, ANY_SHIFT, ZoomOutCommand, GESTURE_WHEEL_DOWN},
    {'0', ANY_SHIFT, ScaleDigitCommand},
    {'1', ANY_SHIFT, ScaleDigitCommand},
    {'2', ANY_SHIFT, ScaleDigitCommand},
    {'3', ANY_SHIFT, ScaleDigitCommand},
    {'4', ANY_SHIFT, ScaleDigitCommand},
    {'5', ANY_SHIFT, ScaleDigitCommand},
    {'6', ANY_SHIFT, ScaleDigitCommand},
    {'7', ANY_SHIFT, ScaleDigitCommand},
    {'8', ANY_SHIFT, ScaleDigitCommand},
    {'9', ANY_SHIFT, ScaleDigitCommand},
    {KEY_UP, ANY_SHIFT, MovePointerCommand},
    {KEY_DOWN, ANY_SHIFT, MovePointerCommand},
    {KEY_LEFT, ANY_SHIFT, MovePointerCommand},
    {KEY_RIGHT, ANY_SHIFT, MovePointerCommand},
    {KEY_PGUP, ANY_SHIFT, ScrollCommand},
    {KEY_PGDN, ANY_SHIFT, ScrollCommand},
    {KEY_HOME, ANY_SHIFT, ScrollCommand},
    {KEY_END, ANY_SHIFT, ScrollCommand},
    {' ', ANY_SHIFT, PointerStepCommand},
    // Modes (modes.cpp)
    {9, ANY_SHIFT, NextModeCommand}, // Tab
    {KEY_SHIFT_TAB, ANY_SHIFT, PreviousModeCommand},
    {'T', ANY_SHIFT, ModeLetterCommand},
    {'V', ANY_SHIFT, ModeLetterCommand},
    {'L', ANY_SHIFT, ModeLetterCommand},
    {'S', ANY_SHIFT, ModeLetterCommand},
    // Grid and ruler (view_commands.cpp)
    {'G', NO_SHIFT, FinerGridCommand},
    {'G', WITH_SHIFT, CoarserGridCommand},
    {'H', NO_SHIFT, GridShownCommand},
    {'H', WITH_SHIFT, GridOffCommand},
    {'R', ANY_SHIFT, RulerCommand},
    {'K', ANY_SHIFT, HeatMapCommand}, // render_limits.cpp
    // Objects (object_commands.cpp, mark_commands.cpp)
    {'D', ANY_SHIFT, DragCommand}, // drag.cpp
    {0, ANY_SHIFT, DragCommand, GESTURE_DRAG_BUTTON},
    {'N', ANY_SHIFT, NextObjectCommand},
    {'>', ANY_SHIFT, NextObjectCommand},
    {'P', ANY_SHIFT, PreviousObjectCommand},
    {'<', ANY_SHIFT, PreviousObjectCommand},
    {'J', ANY_SHIFT, JumpToObjectCommand},
    {'#', ANY_SHIFT, JumpToObjectCommand},
    {'M', ANY_SHIFT, MarkCommand},
    {0, ANY_SHIFT, MarkCommand, GESTURE_MARK_BUTTON},
    {'C', ANY_SHIFT, ClearMarksCommand},
    {'O', ANY_SHIFT, CopyCommand},      // copy_delete.cpp
    {13, ANY_SHIFT, EditObjectCommand}, // Enter
    {0, ANY_SHIFT, EditObjectCommand, GESTURE_EDIT_BUTTON},
    {0, ANY_SHIFT, EditObjectCommand, GESTURE_DOUBLE_CLICK},
    {KEY_DEL, ANY_SHIFT, DeleteCommand}, // copy_delete.cpp
    {KEY_INS, ANY_SHIFT, InsertCommand}, // insert.cpp
    // The level's history (history_commands.cpp)
    {KEY_CTRL_Z, ANY_SHIFT, UndoCommand},
    {KEY_CTRL_Y, ANY_SHIFT, RedoCommand},
};

// The menu bar's titles, left to right (menu_bar.cpp).
const MenuBinding menuBindings[] = {
    {ALT_F, FileMenu},       {ALT_E, EditMenu},   {ALT_S, SearchMenu},          {ALT_M, ModesMenu},
    {ALT_I, OperationsMenu}, {ALT_O, ShapesMenu}, {ALT_C, CheckMenuAtItsTitle}, {ALT_H, HelpMenu},
};

bool TakesShift(ShiftRule rule, uint16_t shift) {
    const bool shifted = shift & (SHIFT_LEFT | SHIFT_RIGHT);
    return rule == ANY_SHIFT || (rule == WITH_SHIFT) == shifted;
}

bool TakesKey(uint16_t rowKey, uint16_t key) {
    if (rowKey == 0) return false; // a gesture's row
    if (rowKey > 0xFF) return key == rowKey;
    const uint16_t low = key & 0xFF;
    return low != 0 && uint16_t(toupper(low)) == rowKey;
}

// The first row that takes the key and shift state, or null.
const KeyBinding* FindKeyBinding(uint16_t key, uint16_t shift) {
    for (const KeyBinding& row : keyBindings)
        if (TakesKey(row.key, key) && TakesShift(row.shift, shift)) return &row;
    return nullptr;
}

// The index in menuBindings of the title under x on the menu bar, -1 in the gaps.
int16_t TitleIndexAt(int16_t x) {
    const uint16_t key = MenuBarKey(x);
    for (size_t i = 0; i < std::size(menuBindings); i++)
        if (key != 0 && menuBindings[i].altKey == key) return int16_t(i);
    return -1;
}

} // namespace

void CarryOutKey(EditorState* state, uint16_t key, uint16_t shift) {
    if (key == 0) return; // a menu cancelled, or one that ran its operation already
    const KeyBinding* row = FindKeyBinding(key, shift);
    if (!row || !row->command(state, key, shift)) WarnTone();
}

void CarryOutGesture(EditorState* state, Gesture gesture, uint16_t shift) {
    for (const KeyBinding& row : keyBindings)
        if (row.gesture == gesture && gesture != GESTURE_NONE) {
            if (!row.command(state, 0, shift)) WarnTone();
            return;
        }
    WarnTone();
}

MenuChoice RunPullDownMenu(EditorState* state, uint16_t altKey) {
    constexpr int16_t kTitles = int16_t(std::size(menuBindings));
    int16_t title = -1;
    for (int16_t i = 0; i < kTitles; i++)
        if (menuBindings[i].altKey == (altKey & 0xFF00)) title = i;
    if (title < 0) {
        WarnTone();
        return {};
    }
    // Left, Right or the pointer over another title close a menu for the next one.
    for (;;) {
        MenuBarLink link{int16_t(kMenuBarHeight - 1), TitleIndexAt, title};
        TieNextMenuToBar(&link);
        const MenuChoice choice = menuBindings[title].menu(state);
        TieNextMenuToBar(nullptr);
        if (link.move == MENU_BAR_STAYS) return choice;
        state->repaint = 1;
        if (link.move == MENU_BAR_LEFT) title = int16_t((title + kTitles - 1) % kTitles);
        if (link.move == MENU_BAR_RIGHT) title = int16_t((title + 1) % kTitles);
        if (link.move == MENU_BAR_TITLE) title = TitleIndexAt(link.pointerX);
        if (title < 0) return {};
        RepaintMap(*state); // the last menu goes from the screen
    }
}
