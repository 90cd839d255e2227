// The wall texture and flat choosers and the sprite viewer: name choosers with picture previews.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "pictures/sprites.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/pictures.h"
#include "wad/wad.h"

namespace {

enum ChooserPlace { PLACE_CENTRED, PLACE_LEFT_EDGE };

// The chooser in the game's colours. A user 256-colour mode keeps the caller's position; the
// 320x200 picture mode (or a 16-colour screen) has room only for the chooser's own.
void PictureChooser(int16_t x, int16_t y, ChooserPlace place, const char* title, int16_t count,
                    const char* const* names, char* name, int16_t rows, int16_t previewWidth,
                    int16_t previewHeight, PreviewCallback preview,
                    BrowseCallback browse = nullptr) {
    HidePointer();
    EnterPictureMode();
    if (graphics.graphicsMode >= 0 || PictureDriverActive()) {
        x = place == PLACE_CENTRED ? int16_t(-1) : int16_t(0);
        y = -1;
    }
    NameChooser(x, y, title, count, names, rows, name, previewWidth, previewHeight, preview,
                browse);
    LeavePictureMode();
    ShowPointer();
}

// False, after a notice naming them, when the master directory lacks an entry the chooser needs.
bool EntriesPresent(const char* what, std::initializer_list<const char*> entries) {
    for (const char* entry : entries) {
        if (FindEntry(masterDirectory, entry)) continue;
        char line[60];
        snprintf(line, sizeof line, "The WAD files have no \"%s\" entry:", entry);
        NoticeBox(-1, -1, line, what);
        return false;
    }
    return true;
}

} // namespace

void FlatChooser(int16_t x, int16_t y, const char* title, int16_t count, const char* const* names,
                 char* name) {
    PictureChooser(x, y, PLACE_CENTRED, title, count, names, name, 5, 64, 64, DrawFlatPreview,
                   BrowseFlats);
}

void WallTextureChooser(int16_t x, int16_t y, const char* title, int16_t count,
                        const char* const* names, char* name) {
    if (!EntriesPresent("no wall texture can be shown.", {"TEXTURE1", "PNAMES"})) {
        name[0] = 0;
        return;
    }
    PictureChooser(x, y, PLACE_LEFT_EDGE, title, count, names, name, 11, 256, 128,
                   DrawWallTexturePreview, BrowseWallTextures);
}

void SpriteViewer(int16_t x, int16_t y, const char* title, const char* start) {
    std::vector<std::string> sprites;
    if (!ReadSpriteNames(&sprites)) {
        EntriesPresent("there are no sprites to show.", {"S_START"});
        return;
    }
    std::vector<const char*> names;
    for (const std::string& sprite : sprites)
        names.push_back(sprite.c_str());
    char name[9] = {};
    if (start)
        strncpy(name, start, 8);
    else if (!names.empty())
        strcpy(name, names[0]);
    PictureChooser(x, y, PLACE_LEFT_EDGE, title, int16_t(names.size()), names.data(), name, 11, 256,
                   128, DrawPatchPicture);
}
