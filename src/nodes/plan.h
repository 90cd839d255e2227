// The whole build worked out on plain coordinates, on the worker threads: every list's partition,
// its split, its cuts and its sub-sector segs, from which the output is then read off in order.
#pragma once
#include <cstdint>
#include <vector>

#include "level/objects.h"
#include "nodes/nodes.h"
#include "nodes/partition.h"

// One list of the build: the index of its partition seg (-1: it becomes a
// sub-sector), its two sub-lists and its bounds. A link >= 0 names a node of the same part, a
// link <= -2 the first node of part -2 - link. A sub-sector's segs are `first`.. in its part's
// `segs`; a node's cuts, in the order they were made, `first`.. in its part's `cuts`.
struct PlanNode {
    int32_t choice;
    int32_t right;
    int32_t left;
    int32_t first;
    int32_t count;
    BoundingBox box;
    int16_t x, y, dx, dy; // the partition, as the NODES record gives it
};

struct PlanPart {
    std::vector<PlanNode> nodes;
    std::vector<PlanSeg> segs;
    std::vector<Vertex> cuts;
};

// Why a build cannot be made. Both only happen where the 16-bit arithmetic cannot describe the
// level, and without these two checks such a build would never end.
enum PlanFailure : int32_t {
    PLAN_OK = 0,
    PLAN_SIDE_EMPTY = 1,    // a partition left one side empty (its differences wrap)
    PLAN_TOO_MANY_CUTS = 2, // the cuts would need more Vertexes than 16-bit numbers can name
};

struct BuildPlan {
    std::vector<PlanPart> parts;   // part 0 is empty; the whole plan starts at `root`
    int32_t root = -1;             // a link, as in PlanNode
    PlanFailure failure = PLAN_OK; // when set, the plan is incomplete
};

// A cut Vertex of the plan: Vertex `index` of part `part`'s `cuts`, as a negative number.
inline int32_t CutVertexRef(int32_t part, int32_t index) {
    return -1 - (part << 15 | index);
}
inline int32_t PartOfCutRef(int32_t ref) {
    return (-1 - ref) >> 15;
}
inline int32_t IndexOfCutRef(int32_t ref) {
    return (-1 - ref) & 0x7FFF;
}

// Chooses the partitions for the list and, recursively, for every list the splits make,
// splitting as SplitFlatList does. The lists' choices only depend on the coordinates, so
// independent sub-lists are planned at the same time. The plan fails when a split leaves a side
// empty or when it needs more than `cutRoom` cuts in all.
BuildPlan PlanBuild(FlatList list, int16_t splitFactor, int32_t cutRoom);

// The bounds as the NODES record gives them: from 32767 and -32767, over both ends of each seg.
BoundingBox BoundsOf(const FlatList& list);

// Splits the list at its seg `choice`, each seg to its side and the crossing ones cut in two: same
// sides, same cut points, same order. Each cut adds its Vertex to `cuts`, named in the segs as part
// `part`'s.
void SplitFlatList(const FlatList& list, int32_t choice, FlatList* right, FlatList* left,
                   int32_t part, std::vector<Vertex>* cuts);
