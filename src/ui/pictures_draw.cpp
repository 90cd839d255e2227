// Drawing the game's pictures: patches and sprites, flats and composed wall textures.
#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/flat.h"
#include "pictures/picture.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "ui/graphics.h"
#include "ui/pictures.h"

namespace {

// What stands for a picture that is not there.
void MissingCross(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    SetDrawColour(8);
    ScreenLine(x0, y0, x1, y1);
    ScreenLine(x0, y1, x1, y0);
}

// Palette indexes as they are, no colour translation.
void DrawPicture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const Picture& picture) {
    for (const PicturePost& post : picture.posts) {
        int x = x0 + post.column;
        if (x > x1) continue;
        const uint8_t* pixel = &picture.data[size_t(post.first)];
        int top = y0 + post.row; // never above y0: rows count from 0
        int to = std::min<int>(post.length, y1 - top + 1);
        for (int j = 0; j < to; j++)
            GrPutPixel(int16_t(x), int16_t(top + j), pixel[j]);
    }
}

void DrawLoadedPicture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const Picture& picture,
                       PictureResult result) {
    if (result == PICTURE_MISSING) {
        MissingCross(x0, y0, x1, y1);
        return;
    }
    DrawPicture(x0, y0, x1, y1, picture);
}

// The patches of one texture, each read once: a strip of lights repeats one patch many times.
struct LoadedPatch {
    const char* name;
    PictureResult result;
    Picture picture;
};

const LoadedPatch& PatchNamed(std::vector<LoadedPatch>* loaded, const char* name) {
    for (const LoadedPatch& patch : *loaded)
        if (strcmp(patch.name, name) == 0) return patch;
    LoadedPatch& patch = loaded->emplace_back();
    patch.name = name;
    patch.result = LoadPicture(name, &patch.picture);
    return patch;
}

} // namespace

void DrawPatchPicture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name) {
    if (KeyTypedAhead()) return;
    Picture picture;
    PictureResult result = LoadPicture(name, &picture);
    DrawLoadedPicture(x0, y0, x1, y1, picture, result);
}

void DrawFlatPreview(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name) {
    // The block image: two 16-bit sizes as the active driver counts them, then the pixels.
    uint8_t image[4 + flatBytes];
    if (LoadFlat(name, image + 4) == FLAT_MISSING) {
        MissingCross(x0, y0, x1, y1);
        return;
    }
    int16_t side = PictureDriverActive() ? flatSide : int16_t(flatSide - 1);
    image[0] = image[2] = uint8_t(side);
    image[1] = image[3] = 0;
    GrPutImage(x0, y0, image, GR_COPY);
}

void DrawWallTexturePreview(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name) {
    if (KeyTypedAhead()) return;
    WallTexture texture;
    TextureResult found = FindWallTexture(name, &texture);
    // The size field inside the chooser box, below the name field, wide enough for "1024x128".
    SetDrawColour(7);
    ScreenBar(int16_t(x0 - 171), int16_t(y0 + 40), int16_t(x0 - 108), int16_t(y0 + 50));
    if (found != TEXTURE_FOUND) return;
    SetDrawColour(0);
    ScreenText(int16_t(x0 - 171), int16_t(y0 + 40), "%dx%d", texture.width, texture.height);
    DrawWallTexturePicture(x0, y0, x1, y1, name);
}

void DrawWallTexturePicture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name) {
    WallTexture texture;
    if (FindWallTexture(name, &texture) != TEXTURE_FOUND) return;
    if (KeyTypedAhead() || texture.width <= 0 || texture.height <= 0) return;
    if (x0 < 0 || y0 < 0 || x0 > x1 || y0 > y1) return; // no area to draw in
    // The texture's own size, when it fits in the area.
    if (texture.width <= x1 - x0) x1 = int16_t(x0 + texture.width - 1);
    if (texture.height <= y1 - y0) y1 = int16_t(y0 + texture.height - 1);
    GrSetViewport(x0, y0, x1, y1, true);
    std::vector<LoadedPatch> loaded;
    loaded.reserve(texture.patches.size()); // the references handed out stay valid
    for (const TexturePatch& patch : texture.patches) {
        const LoadedPatch& p = PatchNamed(&loaded, patch.name);
        DrawLoadedPicture(patch.x, patch.y, int16_t(x1 - x0), int16_t(y1 - y0), p.picture,
                          p.result);
    }
    GrSetViewport(0, 0, graphics.screenMaxX, graphics.screenMaxY, true);
}
