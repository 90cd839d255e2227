// Wall textures as "TEXTURE1" composes them from the patches that "PNAMES" names.
#include "pictures/wall_texture.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "pictures/entry_data.h"

namespace {

// Looks up a texture record by name in "TEXTURE1" and turns its patch numbers into names through
// "PNAMES". Both public functions read the entry afresh on each call and share the record search,
// so they agree on which record a name means. Counts and offsets from the entries are checked
// against the bytes present before they are used.
constexpr int32_t maxEntryBytes = 64 << 20;
constexpr int32_t recordHeader = 22; // name, 4 bytes, width, height, 4 bytes, patch count
constexpr int32_t patchRecord = 10;

// The offset of the first record named `name` (ignoring case), or -1. Offsets outside the entry
// name no record.
int32_t FindRecord(const std::vector<uint8_t>& data, const char* name) {
    const int32_t size = int32_t(data.size());
    if (size < 4) return -1;
    // Taken as unsigned, a negative count turns huge and is cut to the offsets that fit: a 20-byte
    // entry lists at most 4.
    int32_t count = std::min<int64_t>(uint32_t(Int32At(&data[0])), (size - 4) / 4);
    for (int32_t i = 0; i < count; i++) {
        int32_t offset = Int32At(&data[4 + 4 * i]);
        // Subtracting from the size keeps a huge offset from overflowing; in an entry under 22
        // bytes the limit is negative, so no offset passes.
        if (offset < 0 || offset > size - recordHeader) continue;
        char recordName[9] = {};
        memcpy(recordName, &data[offset], 8);
        if (strncasecmp(recordName, name, 8) == 0) return offset;
    }
    return -1;
}

void PatchName(const std::vector<uint8_t>& pnames, int16_t number, char name[9]) {
    memset(name, 0, 9);
    // Names follow a 4-byte count, 8 bytes each: number 3 is bytes 28 to 35.
    int64_t at = 4 + 8 * int64_t(number);
    if (number < 0 || at + 8 > int64_t(pnames.size())) return;
    memcpy(name, &pnames[size_t(at)], 8);
    for (int i = 0; i < 8; i++)
        name[i] = char(toupper(static_cast<unsigned char>(name[i])));
}

} // namespace

TextureResult FindWallTexture(const char* name, WallTexture* texture) {
    *texture = WallTexture{};
    std::vector<uint8_t> textures, pnames;
    if (!ReadNamedEntry("TEXTURE1", maxEntryBytes, &textures)) return TEXTURE_NO_TEXTURE1;
    if (!ReadNamedEntry("PNAMES", maxEntryBytes, &pnames)) return TEXTURE_NO_PNAMES;
    int32_t offset = FindRecord(textures, name);
    if (offset < 0) return TEXTURE_NOT_FOUND;
    const uint8_t* record = &textures[offset];
    texture->width = Int16At(record + 12);
    texture->height = Int16At(record + 14);
    int32_t listed = std::max<int16_t>(Int16At(record + 20), 0);
    // Whole patch records that fit after the header: 45 bytes left hold 4.
    int32_t fit = (int32_t(textures.size()) - offset - recordHeader) / patchRecord;
    texture->damaged = listed > fit;
    for (int32_t i = 0; i < std::min(listed, fit); i++) {
        const uint8_t* p = record + recordHeader + patchRecord * i;
        TexturePatch patch{Int16At(p), Int16At(p + 2), {}};
        PatchName(pnames, Int16At(p + 4), patch.name);
        texture->patches.push_back(patch);
    }
    return TEXTURE_FOUND;
}

void TextureDimensions(int16_t* width, int16_t* height, const char* name) {
    *width = *height = -1;
    std::vector<uint8_t> textures;
    if (!ReadNamedEntry("TEXTURE1", maxEntryBytes, &textures)) return;
    int32_t offset = FindRecord(textures, name);
    if (offset < 0) return;
    *width = Int16At(&textures[offset + 12]);
    *height = Int16At(&textures[offset + 14]);
}
