// Placeholders until the level data subsystem lands.
#include "level/level.h"
#include "level/swap.h"
#include "level/textures.h"

// Defines the shared level object and empty name lists, with functions that do nothing: here
// EnsureInMemory moves no array and the loaders read no names.
LevelData level;
char** wallTextures = nullptr;
int16_t wallTextureCount = 0;
char** flatNames = nullptr;
int16_t flatCount = 0;

void LoadLevel(int16_t) {}
void UnloadLevel() {}
void SwapSetup() {}
void EnsureInMemory(std::initializer_list<ObjectType>) {}
void SwapOutAll() {}
void LoadWallTextureNames() {}
void FreeWallTextureNames() {}
void LoadFlatNames() {}
void FreeFlatNames() {}
