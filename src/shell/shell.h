// The command shell: the text-mode prompt that reads one command per line.
#pragma once
#include <cstdint>

// Runs the prompt until the user quits (or the input ends, which counts as quitting).
void CommandShell();

// The commands that hand over to the editor and the sprite viewer (editor_commands.cpp).
// levelNumber is 1..32, or 0 when the editing frame is to ask for it.
void EditLevelCommand(int16_t levelNumber, bool create);
void ViewSpritesCommand(const char* spriteName); // null: start at the first sprite
