// Flats: the 64 x 64 palette indexes of a floor or ceiling texture.
#include "pictures/flat.h"

#include <cstring>
#include <vector>

#include "pictures/entry_data.h"

FlatResult LoadFlat(const char* name, uint8_t pixels[flatBytes]) {
    std::vector<uint8_t> data;
    memset(pixels, 0, flatBytes);
    if (!ReadNamedEntry(name, flatBytes, &data)) return FLAT_MISSING;
    // An empty entry (a marker) has no bytes to copy, and no buffer.
    if (!data.empty()) memcpy(pixels, data.data(), data.size());
    return data.size() == size_t(flatBytes) ? FLAT_SOUND : FLAT_SHORT;
}
