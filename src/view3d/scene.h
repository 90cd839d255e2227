// The level as the 3D view draws it: the play data (segs, sub-sectors, nodes) in the game's
// fixed point, over the level's own LineDefs, SideDefs, Sectors and Things, which are read at
// each frame so that an edit shows at once.
#pragma once
#include <cstdint>
#include <vector>

#include "view3d/fixed.h"

struct SceneVertex {
    Fixed x, y;
};
struct SceneSeg {
    int32_t v1, v2; // indexes into Scene::vertexes
    Angle angle;
    Fixed offset;
    int16_t lineDef;
    int16_t side; // 0 front, 1 back
};
struct SceneSubSector {
    int32_t firstSeg, segCount;
};
struct SceneNode {
    Fixed x, y, dx, dy;
    Fixed box[2][4]; // right, left; each top, bottom, left, right
    uint16_t children[2];
};

struct Scene {
    std::vector<SceneVertex> vertexes;
    std::vector<SceneSeg> segs;
    std::vector<SceneSubSector> subSectors;
    std::vector<SceneNode> nodes;
    bool stored = false;   // from the master directory's play data, not built here
    char refusal[96] = ""; // why no play data could be had (nothing is drawn then)
};

// The scene of the level in memory: its stored play data when it fits the level (the game draws
// from it), otherwise the tree the node builder makes of the level now.
Scene BuildScene();
// Drops what points outside the arrays (segs naming missing Vertexes or LineDefs, sub-sectors
// past the segs, node children missing or not below their node, the only way a tree could
// make the walk circle): the renderer draws only checked scenes.
void CheckScene(Scene* scene);
// The sub-sector that holds the point, by the node walk the game makes; -1 when the scene has no
// sub-sector.
int32_t SubSectorAt(const Scene& scene, Fixed x, Fixed y);
// The Sector of the sub-sector's first seg's SideDef (of the first seg whose chain is sound, when
// that one's is broken); -1 when none is (the LineDefs and SideDefs in memory).
int16_t SubSectorSector(const Scene& scene, int32_t subSector);
// The Sector of the sub-sector at the point, -1 when there is none or it does not exist.
int16_t SectorAt(const Scene& scene, Fixed x, Fixed y);
// The same for a caller that keeps the LineDefs and SideDefs in memory (any thread).
int16_t SectorAtInMemory(const Scene& scene, Fixed x, Fixed y);
