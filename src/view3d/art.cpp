// Loading the 3D view's pictures with the game's texture rules, every size and offset checked.
#include "view3d/art.h"

#include <algorithm>
#include <cstring>

#include "pictures/entry_data.h"
#include "pictures/flat.h"
#include "pictures/palette.h"
#include "pictures/sprites.h"
#include "pictures/wall_texture.h"

namespace {

// Turns names into numbers of loaded pictures, textures, flats and sprite frames, all kept in Art.
// Each lookup makes a key of the name, returns the stored number if there is one, and otherwise
// loads the entry and stores the result, failures included, so a missing entry is searched for
// once. PrepareArt must run before textures are asked for, because it reserves texture 0, which
// means "no texture". Textures point straight into the bytes of loaded pictures, so those bytes
// must stay in place as long as the textures are used.
constexpr int32_t entryLimit = 16 * 1024 * 1024;
constexpr size_t readPast = 256; // columns are read up to 127 rows past their start
constexpr int colormapCount = 34;

std::string NameOf(const char* name) {
    char text[9] = {};
    strncpy(text, name, 8);
    return text;
}

// The picture entry `name` read into `p`; false when the entry is missing or too short for its
// header.
bool LoadArtPicture(const char* name, ArtPicture* p) {
    if (!ReadNamedEntry(name, entryLimit, &p->bytes)) return false;
    p->size = p->bytes.size();
    // `size` keeps the true length for the bounds checks; the added zeros only give column reads
    // near the end somewhere to land.
    p->bytes.resize(p->size + readPast, 0);
    if (p->size < 8) return false;
    p->width = Int16At(&p->bytes[0]);
    p->height = Int16At(&p->bytes[2]);
    p->leftOffset = Int16At(&p->bytes[4]);
    p->topOffset = Int16At(&p->bytes[6]);
    return true;
}

int32_t PictureNumber(Art* art, const char* name) {
    uint64_t key = NameKey(name);
    auto found = art->pictureNumbers.find(key);
    if (found != art->pictureNumbers.end()) return found->second;
    art->pictures.emplace_back();
    int32_t number = int32_t(art->pictures.size() - 1);
    // A failed load keeps its slot in the list, so the numbers of other pictures do not shift; the
    // name is stored as -1.
    if (!LoadArtPicture(name, &art->pictures.back())) number = -1;
    art->pictureNumbers[key] = number;
    return number;
}

// Copies the patch's posts for texture column `x` into the composite column `to`, clipped to
// the texture's height. A post that starts above the top keeps its first texels, as the game's
// copy does.
void CopyPostsInto(const ArtPicture& patch, int32_t column, int16_t originY, uint8_t* to,
                   int16_t height) {
    // A post is a start row, a texel count, one unused byte, the texels and another unused byte;
    // 0xFF as start row ends the column. With originY -10, a post at row 4 with 20 texels gets
    // position -6, so its first 14 texels go to row 0 onward.
    const uint8_t* post = patch.Column(column);
    const uint8_t* end = patch.bytes.data() + patch.size;
    while (post && post + 3 <= end && post[0] != 0xFF) {
        int32_t count = post[1];
        int32_t position = originY + post[0];
        // A post cut short by the end of the entry ends the column; what was copied before it
        // stays.
        if (post + 3 + count > end) break;
        const uint8_t* source = post + 3;
        if (position < 0) {
            count += position;
            position = 0;
        }
        if (position + count > height) count = height - position;
        if (count > 0) memcpy(to + position, source, size_t(count));
        // Steps by the stored count, since `count` may have been clipped.
        post += post[1] + 4;
    }
}

void ComposeTexture(Art* art, const WallTexture& wall, ArtTexture* t) {
    t->width = wall.width;
    t->height = wall.height;
    // The largest power of two not above the width, less one: 63 for a width of 64 and also for
    // 100.
    int32_t mask = 1;
    while (mask * 2 <= t->width)
        mask *= 2;
    t->widthMask = mask - 1;
    const int32_t width = std::max<int32_t>(t->width, 1);
    // How many patches cover each column, and the last of them. A column with exactly one is read
    // from its patch; the others need composite space.
    std::vector<int32_t> patchCount(size_t(width), 0), lastPatch(size_t(width), -1);
    std::vector<int32_t> patchNumbers;
    for (size_t i = 0; i < wall.patches.size(); i++) {
        int32_t n = wall.patches[i].name[0] ? PictureNumber(art, wall.patches[i].name) : -1;
        patchNumbers.push_back(n);
        if (n < 0) continue;
        const ArtPicture& p = art->pictures[size_t(n)];
        int32_t x1 = wall.patches[i].x, x2 = x1 + p.width;
        for (int32_t x = std::max(x1, 0); x < std::min(x2, int32_t(t->width)); x++) {
            patchCount[size_t(x)]++;
            lastPatch[size_t(x)] = int32_t(i);
        }
    }
    std::vector<size_t> compositeAt(size_t(width), 0);
    size_t compositeSize = 0;
    for (int32_t x = 0; x < width; x++)
        if (patchCount[size_t(x)] != 1) {
            // With a height of 128 and patch counts 1, 2, 0 the second column starts at 0 and the
            // third at 128, 256 bytes in all. The uncovered column stays zero.
            compositeAt[size_t(x)] = compositeSize;
            compositeSize += size_t(std::max<int16_t>(t->height, 0));
        }
    // The composite gets its full size before pointers into it are taken below; growing it later
    // would leave them dangling.
    t->composite.assign(compositeSize + readPast, 0);
    for (size_t i = 0; i < wall.patches.size(); i++) {
        if (patchNumbers[i] < 0) continue;
        const ArtPicture& p = art->pictures[size_t(patchNumbers[i])];
        int32_t x1 = wall.patches[i].x;
        for (int32_t x = std::max(x1, 0); x < std::min(x1 + p.width, int32_t(t->width)); x++)
            if (patchCount[size_t(x)] > 1)
                CopyPostsInto(p, x - x1, wall.patches[i].y, &t->composite[compositeAt[size_t(x)]],
                              t->height);
    }
    t->texels.assign(size_t(width), nullptr);
    t->posts.assign(size_t(width), nullptr);
    t->postsEnd.assign(size_t(width), nullptr);
    static const uint8_t blank[readPast] = {};
    for (int32_t x = 0; x < width; x++) {
        t->texels[size_t(x)] = &t->composite[compositeAt[size_t(x)]];
        if (patchCount[size_t(x)] != 1) continue;
        int32_t i = lastPatch[size_t(x)];
        const ArtPicture& p = art->pictures[size_t(patchNumbers[size_t(i)])];
        const uint8_t* post = p.Column(x - wall.patches[size_t(i)].x);
        // A column that the patch does not hold shows zeros. Its posts entry is then null, as it
        // is for composite columns, so null means there are no posts to walk.
        t->texels[size_t(x)] = post ? post + 3 : blank;
        t->posts[size_t(x)] = post;
        t->postsEnd[size_t(x)] = p.bytes.data() + p.size;
    }
}

// The stand-in for a texture or flat that the WAD files lack: a red and black checker, so that
// the user sees what to mend (the game would not load the level at all).
void Checker(uint8_t* pixels, int32_t width, int32_t height, bool columns) {
    constexpr uint8_t red = 176, black = 0;
    for (int32_t a = 0; a < width; a++)
        for (int32_t b = 0; b < height; b++)
            pixels[columns ? a * height + b : b * width + a] = ((a / 8 + b / 8) & 1) ? red : black;
}

int32_t MissingTexture(Art* art) {
    // One checker serves for all missing textures. Its number is above 0 because PrepareArt has
    // already filled slot 0.
    if (art->missingTexture > 0) return art->missingTexture;
    art->textures.emplace_back();
    ArtTexture& t = art->textures.back();
    t.width = t.height = 64;
    t.widthMask = 63;
    t.composite.assign(64 * 64 + readPast, 0);
    Checker(t.composite.data(), 64, 64, true);
    for (int32_t x = 0; x < 64; x++) {
        t.texels.push_back(&t.composite[size_t(x) * 64]);
        t.posts.push_back(nullptr);
        t.postsEnd.push_back(nullptr);
    }
    art->missingTexture = int32_t(art->textures.size() - 1);
    return art->missingTexture;
}

void ReadFirstTextureName(Art* art) {
    // Set before reading, so that a missing or damaged list is not read again for every name.
    art->firstTextureRead = true;
    std::vector<uint8_t> list;
    if (!ReadNamedEntry("TEXTURE1", entryLimit, &list) || list.size() < 8) return;
    // The list starts with the number of textures, then the offset of each; a texture's definition
    // begins with its 8-byte name.
    int32_t first = Int32At(&list[4]);
    if (Int32At(&list[0]) < 1 || first < 0 || size_t(first) + 8 > list.size()) return;
    art->firstTextureKey = NameKey(reinterpret_cast<const char*>(&list[size_t(first)]));
}

void ReadSpriteList(Art* art) {
    art->spriteNamesRead = true;
    ReadSpriteNames(&art->spriteNames);
}

} // namespace

const uint8_t* ArtPicture::Column(int32_t c) const {
    // The column offsets follow the 8-byte header, 4 bytes each: column 5 has its offset at byte
    // 28 and needs 32 bytes in the entry. Only the start of the column is checked here, so whoever
    // walks the posts must test each against the end.
    if (c < 0 || c >= width || size_t(8 + 4 * c + 4) > size) return nullptr;
    int32_t offset = Int32At(&bytes[size_t(8 + 4 * c)]);
    if (offset < 0 || size_t(offset) >= size) return nullptr;
    return bytes.data() + offset;
}

// Packs up to 8 characters into one number, the first in the lowest byte, with a to z as capitals:
// "ab" and "AB" both give 0x4241. An empty name gives 0. The name may fill its 8 bytes without a
// closing zero.
uint64_t NameKey(const char* name) {
    uint64_t key = 0;
    for (int i = 0; i < 8 && name[i]; i++) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        key |= uint64_t(uint8_t(c)) << (8 * i);
    }
    return key;
}

void PrepareArt(Art* art, int levelNumber) {
    art->colormaps.clear();
    ReadNamedEntry("COLORMAP", colormapCount * 256, &art->colormaps);
    size_t sound = art->colormaps.size();
    // A short or missing COLORMAP is filled up with tables that map each colour to itself, so
    // lookups in all 34 tables stay in range.
    art->colormaps.resize(colormapCount * 256);
    for (size_t i = sound; i < art->colormaps.size(); i++)
        art->colormaps[i] = uint8_t(i & 255);
    if (!ReadGamePalette(0, art->palette))
        for (int i = 0; i < 768; i++)
            art->palette[i] = uint8_t(i / 3);
    // Slot 0 is taken by an empty texture before any name is looked up, since 0 is the answer for
    // "no texture".
    if (art->textures.empty()) art->textures.emplace_back();
    art->skyFlat = FlatNumber(art, "F_SKY1");
    // Levels up to 11 get SKY1, 12 to 20 SKY2, 21 and above SKY3.
    const char* sky = levelNumber >= 21 ? "SKY3" : levelNumber >= 12 ? "SKY2" : "SKY1";
    art->skyTexture = TextureNumber(art, sky);
}

int32_t TextureNumber(Art* art, const char name[8]) {
    if (name[0] == '-' || name[0] == '\0') return 0;
    if (!art->firstTextureRead) ReadFirstTextureName(art);
    uint64_t key = NameKey(name);
    // The first texture of TEXTURE1 has number 0 in the game, which also means "none" there, so it
    // counts as no texture here too.
    if (key == art->firstTextureKey) return 0;
    auto found = art->textureNumbers.find(key);
    if (found != art->textureNumbers.end()) return found->second;
    WallTexture wall;
    int32_t number = 0;
    std::string text = NameOf(name);
    if (FindWallTexture(text.c_str(), &wall) == TEXTURE_FOUND && wall.width > 0 &&
        wall.height > 0) {
        art->textures.emplace_back();
        number = int32_t(art->textures.size() - 1);
        ComposeTexture(art, wall, &art->textures.back());
    } else {
        number = MissingTexture(art);
    }
    // The checker's number is stored under the missing name as well, so the search is not
    // repeated.
    art->textureNumbers[key] = number;
    return number;
}

int32_t FlatNumber(Art* art, const char name[8]) {
    uint64_t key = NameKey(name);
    auto found = art->flatNumbers.find(key);
    if (found != art->flatNumbers.end()) return found->second;
    std::vector<uint8_t> pixels(flatBytes);
    std::string text = NameOf(name);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (LoadFlat(text.c_str(), pixels.data()) == FLAT_MISSING) {
        if (key == 0) // no name at all: a missing Sector's stand-in, never drawn
            pixels.clear();
        else
            Checker(pixels.data(), flatSide, flatSide, false);
    }
    // The pixels may be empty, for a flat without a name; such a flat has a number but nothing to
    // read.
    art->flats.push_back(std::move(pixels));
    int32_t number = int32_t(art->flats.size() - 1);
    art->flatNumbers[key] = number;
    return number;
}

const ArtSpriteFrame* SpriteFrame(Art* art, const char* sprite, char frame) {
    char wanted[6] = {sprite[0], sprite[1], sprite[2], sprite[3], frame, 0};
    uint64_t key = NameKey(wanted);
    const char four[5] = {sprite[0], sprite[1], sprite[2], sprite[3], 0};
    const uint64_t spriteKey = NameKey(four);
    auto found = art->spriteFrames.find(key);
    if (found == art->spriteFrames.end()) {
        if (!art->spriteNamesRead) ReadSpriteList(art);
        ArtSpriteFrame f;
        bool any = false;
        auto install = [&](const std::string& name, char rotation, bool flipped) {
            int32_t n = PictureNumber(art, name.c_str());
            if (n < 0) return;
            any = true;
            // Rotation 0 is one picture for all eight directions; 1 to 8 fill one direction each.
            // Later names in the list replace earlier ones.
            if (rotation == '0') {
                f.rotates = false;
                for (int r = 0; r < 8; r++) {
                    f.picture[r] = n;
                    f.flip[r] = flipped;
                }
            } else if (rotation >= '1' && rotation <= '8') {
                f.rotates = true;
                f.picture[rotation - '1'] = n;
                f.flip[rotation - '1'] = flipped;
            }
        };
        for (const std::string& name : art->spriteNames) {
            if (name.size() < 6 || NameKey(name.substr(0, 4).c_str()) != spriteKey) continue;
            // A name can serve two directions: TROOA2A8 gives frame A its picture for rotation 2
            // (index 1) and, mirrored, for rotation 8 (index 7).
            if (name[4] == frame) install(name, name[5], false);
            if (name.size() >= 8 && name[6] == frame) install(name, name[7], true);
        }
        found = art->spriteFrames.emplace(key, f).first;
        if (!any) found->second.picture[0] = -1;
    }
    // A rotating frame is returned even if its first direction has no picture, so a caller must
    // check the direction it draws.
    return found->second.picture[0] < 0 && !found->second.rotates ? nullptr : &found->second;
}
