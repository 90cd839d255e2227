// The level being edited: its object arrays, bounds and change flags. The node builder's results
// live only while a save writes them.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "wad/wad.h"

struct LevelData {
    MasterEntry* levelEntry = nullptr;
    int16_t thingCount = 0;
    int16_t linedefCount = 0;
    int16_t sidedefCount = 0;
    int16_t vertexCount = 0;
    int16_t sectorCount = 0;
    Thing* things = nullptr;
    LineDef* linedefs = nullptr;
    SideDef* sidedefs = nullptr;
    Vertex* vertexes = nullptr;
    Sector* sectors = nullptr;
    int16_t minX = 32767;
    int16_t maxX = -32767;
    int16_t minY = 32767;
    int16_t maxY = -32767;
    int16_t levelChanged = 0;
    int16_t geometryChanged = 0;
    // The play data that the master directory holds for the level (VERTEXES, SEGS, SSECTORS,
    // NODES, REJECT, BLOCKMAP) does not fit the level in memory: its Vertexes were renumbered
    // at load, it has no segs or sub-sectors for the LineDefs, or the level was created empty.
    // Such play data is never copied into a save.
    int16_t playDataUnfit = 0;
};

extern LevelData level;

// Reads level MAP01..MAP32 (1..32) into the empty arrays, dropping Vertexes that no LineDef
// uses and renumbering the rest (`playDataUnfit` tells whether the stored play data fits). A level
// that cannot be edited is refused: the arrays stay empty, `levelRefusal` says why (naming the
// LineDef whose Vertex does not exist, for example) and the result is false; the caller shows the
// text. A missing marker is fatal.
bool LoadLevel(int16_t levelNumber);
extern char levelRefusal[96];
// Frees the five arrays and sets their counts to 0; the marker, bounds and flags stay.
void UnloadLevel();
