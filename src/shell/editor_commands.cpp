// The shell's hand-over to the level editor and the sprite viewer.
#include "editor/frame.h"
#include "shell/shell.h"
#include "ui/graphics.h"
#include "ui/pictures.h"

void EditLevelCommand(int16_t levelNumber, bool create) {
    OpenLevelEditor(levelNumber, create);
}

void ViewSpritesCommand(const char* spriteName) {
    EnterGraphics();
    SpriteViewer(-1, -1, "Sprite viewer", spriteName);
    LeaveGraphics();
}
