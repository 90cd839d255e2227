// Choosing a texture name for the property menus, with the picture choosers.
#include "editobj/menu_lines.h"
#include "ui/pictures.h"

TextureText ChooseTexture(int16_t x, int16_t y, const char* title, bool flats,
                          const char (&current)[8]) {
    TextureText name = TextureName(current);
    if (flats)
        FlatChooser(x, y, title, flatCount, flatNames, name.text);
    else
        WallTextureChooser(x, y, title, wallTextureCount, wallTextures, name.text);
    return name;
}
