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

// One binding. `key` below 0x100 is a character, matched in either case ('Q' takes q and Q) and
// whatever scan code comes with it; from 0x100 on it is a whole BIOS code (KEY_F2, KEY_DEL).
struct KeyBinding {
    uint16_t key;
    ShiftRule shift;
    EditorCommand command;
};

// The mouse buttons' own codes (no real key has these scan codes), so that a button never passes
// for a key: with Alt held they have no menu, as any Alt key without one.
constexpr uint16_t KEY_MOUSE_MARK = 0xF100; // left button (middle with swapbuttons)
constexpr uint16_t KEY_MOUSE_EDIT = 0xF200; // middle or both (left with swapbuttons)
constexpr uint16_t KEY_MOUSE_DRAG = 0xF300; // right button
constexpr uint16_t KEY_WHEEL_UP = 0xF400;   // a wheel step away from the user
constexpr uint16_t KEY_WHEEL_DOWN = 0xF500; // a wheel step towards the user

// A pull-down menu of the menu bar, behind its Alt key code (scan code, character 0). It returns
// the key its chosen item stands for: 0 for none, 0xFFFF for an item without an action.
using MenuCommand = uint16_t (*)(EditorState* state);
struct MenuBinding {
    uint16_t altKey;
    MenuCommand menu;
};
