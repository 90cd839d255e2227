// Reading level references that may point outside their arrays: such a reference means "none".
#pragma once
#include <cstdint>

#include "level/level.h"

namespace objrefs {

inline bool VertexExists(int16_t v) {
    return v >= 0 && v < level.vertexCount;
}
inline bool SideDefExists(int16_t s) {
    return s >= 0 && s < level.sidedefCount;
}
inline bool SectorExists(int16_t s) {
    return s >= 0 && s < level.sectorCount;
}

// The Sector a SideDef faces, or -1 when the SideDef or its Sector does not exist.
inline int16_t SectorOf(int16_t sidedef) {
    if (!SideDefExists(sidedef)) return -1;
    int16_t sector = level.sidedefs[sidedef].sector;
    return SectorExists(sector) ? sector : -1;
}

inline int16_t FirstSideOf(int16_t linedef) {
    int16_t s = level.linedefs[linedef].firstSideDef;
    return SideDefExists(s) ? s : -1;
}

inline int16_t SecondSideOf(int16_t linedef) {
    int16_t s = level.linedefs[linedef].secondSideDef;
    return SideDefExists(s) ? s : -1;
}

} // namespace objrefs
