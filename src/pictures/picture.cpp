// Picture entries (patches and sprites): columns of posts decoded into pixels, damage and all.
#include "pictures/picture.h"

#include <algorithm>

#include "pictures/entry_data.h"

namespace {

constexpr int32_t headerSize = 8;
constexpr uint8_t columnEnd = 255;
// Far beyond any real picture; a hostile entry cannot make decoding run or grow without end.
constexpr int32_t maxEntryBytes = 64 << 20;
constexpr size_t maxPosts = 1 << 20;
constexpr int64_t maxPixels = int64_t(1) << 24;

// Decodes one column from `offset`; false when it is unsound (the sound posts before the fault
// are kept).
bool DecodeColumn(Picture* picture, int16_t column, int32_t offset, int64_t* pixels) {
    const std::vector<uint8_t>& data = picture->data;
    const int32_t size = int32_t(data.size());
    for (int32_t at = offset;;) {
        if (at >= size) return false;
        uint8_t row = data[at];
        if (row == columnEnd) return true;
        if (at + 1 >= size) return false;
        int32_t length = data[at + 1];
        int32_t first = at + 3; // after the count and the unused byte
        int32_t present = std::clamp(size - first, 0, length);
        if (picture->posts.size() >= maxPosts || *pixels + present > maxPixels) return false;
        if (present > 0) picture->posts.push_back({column, row, int16_t(present), first});
        *pixels += present;
        if (present < length) return false;
        at = first + length + 1; // and the unused byte after the pixels
    }
}

} // namespace

PictureResult DecodePicture(Picture* picture) {
    const std::vector<uint8_t>& data = picture->data;
    const int32_t size = int32_t(data.size());
    picture->posts.clear();
    if (size < headerSize) {
        picture->width = picture->height = picture->leftOffset = picture->topOffset = 0;
        return PICTURE_DAMAGED;
    }
    picture->width = Int16At(&data[0]);
    picture->height = Int16At(&data[2]);
    picture->leftOffset = Int16At(&data[4]);
    picture->topOffset = Int16At(&data[6]);
    int32_t listed = std::max<int32_t>(picture->width, 0);
    int32_t columns = std::min(listed, (size - headerSize) / 4);
    bool sound = picture->width >= 0 && picture->height >= 0 && columns == listed;
    int64_t pixels = 0;
    for (int32_t k = 0; k < columns; k++) {
        int32_t offset = Int32At(&data[headerSize + 4 * k]);
        if (offset < 0 || offset >= size) {
            sound = false;
            continue;
        }
        if (!DecodeColumn(picture, int16_t(k), offset, &pixels)) sound = false;
    }
    return sound ? PICTURE_SOUND : PICTURE_DAMAGED;
}

PictureResult LoadPicture(const char* name, Picture* picture) {
    *picture = Picture{};
    if (!ReadNamedEntry(name, maxEntryBytes, &picture->data)) return PICTURE_MISSING;
    return DecodePicture(picture);
}
