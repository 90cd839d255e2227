// Choosing a texture name for the property menus.
#include "editobj/menu_lines.h"
#include "level/swap.h"
#include "ui/dialogs.h"

TextureText ChooseTexture(int16_t x, int16_t y, const char* title, bool flats,
                          const char (&current)[8], ObjectType kind) {
    TextureText name = TextureName(current);
    EnsureInMemory({});
    if (flats)
        ChooseFromNames(x, y, title, flatCount, flatNames, name.text);
    else
        ChooseFromNames(x, y, title, wallTextureCount, wallTextures, name.text);
    EnsureInMemory({kind});
    return name;
}
