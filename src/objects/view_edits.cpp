// Heights, offsets and names changed in place, as the 3D view asks.
#include "objects/view_edits.h"

#include <algorithm>
#include <cstring>

#include "level/level.h"
#include "level/swap.h"

namespace {

// Fills the whole field: a shorter name is padded with zeros, while one of 8 or more characters
// leaves no terminator, so readers must stop at 8. `name` must not point into `field`, which is
// cleared before the copy.
void CopyName(char field[8], const char* name) {
    size_t length = strnlen(name, 8);
    memset(field, 0, 8);
    memcpy(field, name, length);
}

} // namespace

bool RaiseSectorHeight(int16_t sector, bool ceiling, int16_t delta) {
    const KeepInMemory held({OT_SECTORS});
    if (sector < 0 || sector >= level.sectorCount) return false;
    int16_t& h = ceiling ? level.sectors[sector].ceilingHeight : level.sectors[sector].floorHeight;
    // The sum is made in 32 bits and then limited: 32760 raised by 10 gives 32767 instead of
    // wrapping to a negative height.
    h = int16_t(std::clamp(int32_t(h) + delta, -32768, 32767));
    level.levelChanged = 1;
    return true;
}

bool ShiftSideDefOffsets(int16_t sidedef, int16_t dx, int16_t dy) {
    const KeepInMemory held({OT_SIDEDEFS});
    if (sidedef < 0 || sidedef >= level.sidedefCount) return false;
    SideDef& s = level.sidedefs[sidedef];
    // Adding as unsigned makes the offset wrap: 32767 moved by 1 becomes -32768.
    s.xOffset = int16_t(uint16_t(s.xOffset) + uint16_t(dx));
    s.yOffset = int16_t(uint16_t(s.yOffset) + uint16_t(dy));
    level.levelChanged = 1;
    return true;
}

bool SetSideDefTexture(int16_t sidedef, SideDefPart part, const char* name) {
    const KeepInMemory held({OT_SIDEDEFS});
    if (sidedef < 0 || sidedef >= level.sidedefCount) return false;
    SideDef& s = level.sidedefs[sidedef];
    // A part other than upper or lower selects the normal texture.
    CopyName(part == SIDEDEF_UPPER   ? s.upperTexture
             : part == SIDEDEF_LOWER ? s.lowerTexture
                                     : s.normalTexture,
             name);
    level.levelChanged = 1;
    return true;
}

bool SetSectorFlat(int16_t sector, bool ceiling, const char* name) {
    const KeepInMemory held({OT_SECTORS});
    if (sector < 0 || sector >= level.sectorCount) return false;
    Sector& s = level.sectors[sector];
    CopyName(ceiling ? s.ceilingTexture : s.floorTexture, name);
    // Set even when the new name equals the old one, since the two are not compared.
    level.levelChanged = 1;
    return true;
}
