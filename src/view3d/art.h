// The pictures of the 3D view as the game's renderer reads them: wall texture columns (a column
// of one patch straight from the patch's bytes, the others composed), flats, sprite frames by
// rotation, the light maps of COLORMAP and the palette. Loaded on first use and kept.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

struct ArtTexture {
    int16_t width = 0, height = 0;
    int32_t widthMask = 0;
    // Per column: the first texel, with at least 128 readable bytes after it, and, for a column
    // of one patch, the patch's column (its posts) and the end of the patch's bytes.
    std::vector<const uint8_t*> texels;
    std::vector<const uint8_t*> posts;
    std::vector<const uint8_t*> postsEnd;
    std::vector<uint8_t> composite;
};

struct ArtPicture { // a sprite or a patch, as the entry's bytes
    int16_t width = 0, height = 0, leftOffset = 0, topOffset = 0;
    std::vector<uint8_t> bytes; // with zero bytes after the entry's end
    size_t size = 0;            // the entry's own size
    // The posts of column `c`, or null when the column lies outside the entry.
    const uint8_t* Column(int32_t c) const;
};

struct ArtSpriteFrame {
    bool rotates = false;
    int32_t picture[8] = {-1, -1, -1, -1, -1, -1, -1, -1}; // into Art::pictures
    bool flip[8] = {};
};

struct Art {
    std::vector<uint8_t> colormaps; // 34 maps of 256, all there (missing ones are identity)
    uint8_t palette[768] = {};
    std::deque<ArtTexture> textures;        // [0] stands for no texture
    std::deque<std::vector<uint8_t>> flats; // 64 x 64, or empty for a missing flat
    std::deque<ArtPicture> pictures;
    std::unordered_map<uint64_t, int32_t> textureNumbers, flatNumbers, pictureNumbers;
    std::unordered_map<uint64_t, ArtSpriteFrame> spriteFrames;
    std::vector<std::string> spriteNames;
    bool spriteNamesRead = false;
    uint64_t firstTextureKey = 0; // TEXTURE1's first texture is never drawn, as in the game
    bool firstTextureRead = false;
    int32_t missingTexture = 0; // the stand-in for names the WAD files lack, once made
    int32_t skyFlat = -1;
    int32_t skyTexture = 0;
};

// The 8 characters of a name, upper case, as one number.
uint64_t NameKey(const char* name);
// Reads COLORMAP and PLAYPAL, and picks the sky texture of level MAPnn (SKY1, SKY2, SKY3).
void PrepareArt(Art* art, int levelNumber);
// 0 for "-" or the first texture of TEXTURE1 (never drawn, as in the game); a red and black
// checker for a name the WAD files lack; otherwise the texture's number in art->textures.
int32_t TextureNumber(Art* art, const char name[8]);
// The flat's number, one of its own for each name; a flat the WAD files lack is the red and black
// checker (empty pixels, never drawn, for a missing Sector's blank name). F_SKY1 gives
// art->skyFlat.
int32_t FlatNumber(Art* art, const char name[8]);
// The sprite frame (`sprite` 4 characters, `frame` 'A'...), null when the sprite has none.
const ArtSpriteFrame* SpriteFrame(Art* art, const char* sprite, char frame);
