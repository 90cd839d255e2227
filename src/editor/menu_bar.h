// The editor's menu bar: its titles' Alt keys and the pull-down menu behind each.
#pragma once
#include <cstdint>

#include "editor/editor.h"

constexpr uint16_t ALT_F = 0x2100, ALT_E = 0x1200, ALT_S = 0x1F00, ALT_M = 0x3200, ALT_I = 0x1700,
                   ALT_O = 0x1800, ALT_C = 0x2E00, ALT_H = 0x2300;

// Each returns the key its chosen item stands for (0 for none, 0xFFFF for an item without an
// action); they are rows of the menu table in key_table.cpp.
uint16_t FileMenu(EditorState* state);
uint16_t EditMenu(EditorState* state);
uint16_t SearchMenu(EditorState* state);
uint16_t ModesMenu(EditorState* state);
uint16_t HelpMenu(EditorState* state);
// Misc and Objects run their operation at once (operation_commands.cpp) and return 0.
uint16_t OperationsMenu(EditorState* state);
uint16_t ShapesMenu(EditorState* state);
