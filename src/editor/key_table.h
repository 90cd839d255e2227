// The editor's bindings: which key (with which shift state), mouse button or menu item runs which
// command. To add a command, write it where its kind of command lives (commands.h) and add one
// row to `keyBindings` in key_table.cpp; a menu item returns a key of that table.
#pragma once
#include <cstdint>

#include "editor/editor.h"

// A command: carries out the key for the editor; false when refused (the table then sounds the
// warning tone). key and shift are what the user pressed, for commands that serve several keys.
using EditorCommand = bool (*)(EditorState* state, uint16_t key, uint16_t shift);

// Which shift states a row takes.
enum ShiftRule : uint16_t {
    ANY_SHIFT = 0,  // with or without Shift
    NO_SHIFT = 1,   // neither Shift key held
    WITH_SHIFT = 2, // a Shift key held
};

// What the mouse does that the table binds beside keys (a click on the menu bar opens the menu
// of its title instead, as its Alt key does).
enum Gesture : uint8_t {
    GESTURE_NONE,
    GESTURE_MARK_BUTTON,  // left button (middle with swapbuttons)
    GESTURE_EDIT_BUTTON,  // middle, or left and right together (left with swapbuttons)
    GESTURE_DRAG_BUTTON,  // right button pressed, or released while dragging
    GESTURE_WHEEL_UP,     // a wheel step away from the user
    GESTURE_WHEEL_DOWN,   // a wheel step towards the user
    GESTURE_DOUBLE_CLICK, // the left button's second press of a double click, on an object
};

// One binding. `key` below 0x100 is a character, matched in either case ('Q' takes q and Q) and
// whatever scan code comes with it; from 0x100 on it is a whole BIOS code (KEY_F2, KEY_DEL). A
// gesture row has key 0 and names its gesture.
struct KeyBinding {
    uint16_t key;
    ShiftRule shift;
    EditorCommand command;
    Gesture gesture = GESTURE_NONE;
};

// What one pass of the loop carries out: a key with the shift state that came with it, or a
// gesture of the mouse. A gesture never opens a menu: with Alt held it sounds the warning tone.
struct EditorInput {
    uint16_t key = 0;
    Gesture gesture = GESTURE_NONE;
    uint16_t shift = 0;
};

// What a pull-down menu's choice asks for: a key of the table (0: nothing, the menu was cancelled
// or ran its operation itself), or the notice that the item is not implemented.
struct MenuChoice {
    uint16_t key = 0;
    bool notImplemented = false;
};

// A pull-down menu of the menu bar, behind its Alt key code (scan code, character 0).
using MenuCommand = MenuChoice (*)(EditorState* state);
struct MenuBinding {
    uint16_t altKey;
    MenuCommand menu;
};

// Carries out one gesture as the loop does; shift is the state that came with it.
void CarryOutGesture(EditorState* state, Gesture gesture, uint16_t shift);
// The pull-down menu behind an Alt key code, and the choice made in it.
MenuChoice RunPullDownMenu(EditorState* state, uint16_t altKey);
