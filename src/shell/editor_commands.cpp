// The shell's hand-over to the level editor and the sprite viewer.
#include <cstdio>

#include "editor/frame.h"
#include "shell/shell.h"

void EditLevelCommand(int16_t levelNumber, bool create) {
    OpenLevelEditor(levelNumber, create);
}

void ViewSpritesCommand(const char*) {
    printf("[This command is not available yet.]\n");
}
