// Wall textures as "TEXTURE1" composes them from the patches that "PNAMES" names.
#pragma once
#include <cstdint>
#include <vector>

// One patch of a texture, placed with its top left corner at (x, y) of the texture.
struct TexturePatch {
    int16_t x, y;
    char name[9]; // terminated, upper case; empty when the patch number is outside "PNAMES"
};

struct WallTexture {
    int16_t width = 0, height = 0;
    std::vector<TexturePatch> patches; // in order: later ones cover earlier ones
    bool damaged = false;              // patch records past the entry's end are left out
};

enum TextureResult { TEXTURE_FOUND, TEXTURE_NOT_FOUND, TEXTURE_NO_TEXTURE1, TEXTURE_NO_PNAMES };

// The first texture of "TEXTURE1" whose name equals `name` over 8 characters, ignoring case.
TextureResult FindWallTexture(const char* name, WallTexture* texture);

// Width and height of the texture; -1 and -1 when "TEXTURE1" does not hold it.
void TextureDimensions(int16_t* width, int16_t* height, const char* name);
