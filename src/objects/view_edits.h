// The edits the 3D view makes on what it looks at: heights, offsets, textures and flats. Each
// marks the level changed (none changes its geometry); a reference to a missing object does
// nothing and gives false.
#pragma once
#include <cstdint>

enum SideDefPart : int16_t { SIDEDEF_UPPER, SIDEDEF_NORMAL, SIDEDEF_LOWER };

// Moves the floor (or the ceiling) of the Sector by `delta`, within the 16-bit range.
bool RaiseSectorHeight(int16_t sector, bool ceiling, int16_t delta);
// Moves the SideDef's texture offsets, wrapping as the 16-bit fields do.
bool ShiftSideDefOffsets(int16_t sidedef, int16_t dx, int16_t dy);
// The texture name (up to 8 characters) of one part of the SideDef.
bool SetSideDefTexture(int16_t sidedef, SideDefPart part, const char* name);
// The floor's (or the ceiling's) flat of the Sector.
bool SetSectorFlat(int16_t sector, bool ceiling, const char* name);
