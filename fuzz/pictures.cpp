// Fuzz target: the pictures of a patch WAD decoded and drawn (each entry as a patch or sprite and
// as a flat), the composed wall textures of "TEXTURE1" and "PNAMES", the flats, the sprites and
// the palettes, over a small main WAD.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "level/textures.h"
#include "pictures/flat.h"
#include "pictures/palette.h"
#include "pictures/picture.h"
#include "pictures/sprites.h"
#include "pictures/wall_texture.h"
#include "platform/script.h"
#include "support.h"
#include "ui/graphics.h"
#include "ui/pictures.h"
#include "wad/wad.h"

namespace {

// More than a run needs of each kind, in small areas: drawing pixel by pixel is what is slow.
constexpr int kMostEntries = 64, kMostTextures = 8, kMostFlats = 8, kMostSprites = 8;

std::string patchName;
std::string idleScript;

void DrawEntry(const char* name) {
    Picture picture;
    LoadPicture(name, &picture);
    DrawPatchPicture(10, 10, 138, 138, name);
    uint8_t pixels[flatBytes];
    LoadFlat(name, pixels);
    DrawFlatPreview(400, 10, 463, 73, name);
}

void DrawTexture(const char* name) {
    WallTexture texture;
    FindWallTexture(name, &texture);
    int16_t width, height;
    TextureDimensions(&width, &height, name);
    DrawWallTexturePreview(200, 200, 264, 264, name);
}

void DecodeEverything() {
    LoadMainWad(SmallMainWad());
    LoadPatchWad(patchName.c_str());
    EnterGraphics();
    uint8_t rgb[paletteBytes];
    for (int16_t n = 0; n <= paletteCount; n++)
        ReadGamePalette(n, rgb);
    int entries = 0;
    for (MasterEntry* e = masterDirectory; e && entries < kMostEntries; e = e->next) {
        if (e->wad != wadList->next) continue;
        char name[9] = {};
        memcpy(name, e->entry.name, 8);
        DrawEntry(name);
        entries++;
    }
    LoadWallTextureNames();
    for (int16_t i = 0; i < wallTextureCount && i < kMostTextures; i++)
        DrawTexture(wallTextures[i]);
    FreeWallTextureNames();
    LoadFlatNames();
    for (int16_t i = 0; i < flatCount && i < kMostFlats; i++)
        DrawFlatPreview(400, 100, 463, 163, flatNames[i]);
    FreeFlatNames();
    std::vector<std::string> sprites;
    ReadSpriteNames(&sprites);
    for (size_t i = 0; i < sprites.size() && i < size_t(kMostSprites); i++)
        DrawPatchPicture(10, 250, 138, 378, sprites[i].c_str());
    LeaveGraphics();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    if (idleScript.empty()) {
        // The drawing functions look for a waiting key; in the headless display without a
        // script the program would end after a while of finding none.
        idleScript = FuzzFolder() + "/idle.txt";
        std::string idle;
        for (int i = 0; i < 100; i++)
            idle += "idle 30000\n";
        WriteFuzzFile("idle.txt", reinterpret_cast<const uint8_t*>(idle.data()), idle.size());
    }
    UseInputScript(idleScript.c_str());
    patchName = WriteWadAs("INPUT.WAD", "PWAD", data, size);
    RunGuarded([] { DecodeEverything(); });
    LeaveGraphics();
    FreeWallTextureNames();
    FreeFlatNames();
    ResetProgram();
    return 0;
}
