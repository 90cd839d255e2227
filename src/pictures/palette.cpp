// The game's palettes from the "PLAYPAL" entry.
#include "pictures/palette.h"

#include <cstring>
#include <vector>

#include "pictures/entry_data.h"

// Asks for the entry up to the end of the wanted palette and copies the last 768 bytes: palette 2
// takes bytes 1536 to 2303.
bool ReadGamePalette(int16_t number, uint8_t rgb[paletteBytes]) {
    if (number < 0 || number >= paletteCount) return false;
    const int32_t end = (number + 1) * paletteBytes;
    std::vector<uint8_t> data;
    if (!ReadNamedEntry("PLAYPAL", end, &data) || int32_t(data.size()) < end) return false;
    memcpy(rgb, data.data() + end - paletteBytes, paletteBytes);
    return true;
}
