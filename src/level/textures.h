// Sorted wall texture and flat name lists, read when editing starts.
#pragma once
#include <cstdint>

extern char** wallTextures;
extern int16_t wallTextureCount;
extern char** flatNames;
extern int16_t flatCount;

void LoadWallTextureNames();
void FreeWallTextureNames();
void LoadFlatNames();
void FreeFlatNames();
