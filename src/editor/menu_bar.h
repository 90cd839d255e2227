// The editor's menu bar: its titles' Alt keys and the pull-down menu behind each.
#pragma once
#include <cstdint>

#include "editor/editor.h"
#include "editor/key_table.h"

constexpr int16_t kMenuBarHeight = 17; // clicks above this line are on the menu bar

constexpr uint16_t ALT_F = 0x2100, ALT_E = 0x1200, ALT_S = 0x1F00, ALT_M = 0x3200, ALT_I = 0x1700,
                   ALT_O = 0x1800, ALT_C = 0x2E00, ALT_H = 0x2300;

// Each returns what its chosen item asks for: the key of the key table it stands for, nothing,
// or the notice of an item not implemented; they are rows of the menu table in key_table.cpp.
MenuChoice FileMenu(EditorState* state);
MenuChoice EditMenu(EditorState* state);
MenuChoice SearchMenu(EditorState* state);
MenuChoice ModesMenu(EditorState* state);
MenuChoice HelpMenu(EditorState* state);
// Misc and Objects run their operation at once (operation_commands.cpp) and return 0.
MenuChoice OperationsMenu(EditorState* state);
MenuChoice ShapesMenu(EditorState* state);
