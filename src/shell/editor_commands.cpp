// The shell's hand-over to the level editor and the sprite viewer.
#include <cstdio>

#include "shell/shell.h"

void EditLevelCommand(int16_t, bool) {
    printf("[This command is not available yet.]\n");
}

void ViewSpritesCommand(const char*) {
    printf("[This command is not available yet.]\n");
}
