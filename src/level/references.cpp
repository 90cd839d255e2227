// Following references between level objects safely: a number outside its array means "none".
#include "level/references.h"

#include "level/level.h"

// Each check compares a signed number with the level's current count, so -1 and other negatives
// fail before an array is indexed. The lookups chain these checks and turn a miss at either step
// into -1.
bool IsLineDefNumber(int16_t linedef) {
    return linedef >= 0 && linedef < level.linedefCount;
}
bool IsSideDefNumber(int16_t sidedef) {
    return sidedef >= 0 && sidedef < level.sidedefCount;
}
bool IsSectorNumber(int16_t sector) {
    return sector >= 0 && sector < level.sectorCount;
}
bool IsVertexNumber(int16_t vertex) {
    return vertex >= 0 && vertex < level.vertexCount;
}

namespace {

int16_t SideDefOrNone(int16_t sidedef) {
    return IsSideDefNumber(sidedef) ? sidedef : -1;
}

} // namespace

int16_t FirstSideDefOf(int16_t linedef) {
    return IsLineDefNumber(linedef) ? SideDefOrNone(level.linedefs[linedef].firstSideDef) : -1;
}

int16_t SecondSideDefOf(int16_t linedef) {
    return IsLineDefNumber(linedef) ? SideDefOrNone(level.linedefs[linedef].secondSideDef) : -1;
}

int16_t SectorOfSideDef(int16_t sidedef) {
    if (!IsSideDefNumber(sidedef)) return -1;
    // A valid SideDef can still hold a bad Sector number: with 10 Sectors, a stored 10 gives -1.
    int16_t sector = level.sidedefs[sidedef].sector;
    return IsSectorNumber(sector) ? sector : -1;
}
