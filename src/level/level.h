// The level being edited: its object arrays, bounds, change flags and the node builder's results.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "nodes/nodes.h"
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
    int16_t segCount = 0;
    Seg* builtSegs = nullptr;
    Seg* lastBuiltSeg = nullptr;
    int16_t ssectorCount = 0;
    SSector* builtSSectors = nullptr;
    SSector* lastBuiltSSector = nullptr;
    int16_t nodeCount = 0;
    Node* rootNode = nullptr;
    int16_t minX = 32767;
    int16_t maxX = -32767;
    int16_t minY = 32767;
    int16_t maxY = -32767;
    int16_t levelChanged = 0;
    int16_t geometryChanged = 0;
};

extern LevelData level;

void LoadLevel(int16_t levelNumber);
void UnloadLevel();
