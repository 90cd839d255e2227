// The partition choices of a whole build, worked out ahead of it on the worker threads.
#pragma once
#include <cstdint>
#include <vector>

#include "nodes/partition.h"

// One list of the build: its length, the index of its partition seg (-1: it becomes a
// sub-sector) and its two sub-lists. A link >= 0 names a node of the same part, a link <= -2
// the first node of part -2 - link.
struct PlanNode {
    int32_t choice;
    int32_t length;
    int32_t right;
    int32_t left;
};

// Why a build cannot be made. Both only happen where the 16-bit arithmetic cannot describe the
// level, and without these two checks such a build would never end.
enum PlanFailure : int32_t {
    PLAN_OK = 0,
    PLAN_SIDE_EMPTY = 1,    // a partition left one side empty (its differences wrap)
    PLAN_TOO_MANY_CUTS = 2, // the cuts would need more Vertexes than 16-bit numbers can name
};

struct BuildPlan {
    std::vector<std::vector<PlanNode>> parts; // the whole plan starts at node 0 of part 0
    PlanFailure failure = PLAN_OK;            // when set, the plan is incomplete
};

// Chooses the partitions for the list and, recursively, for every list the splits will make,
// splitting exactly as the builder does. The lists' choices only depend on the coordinates, so
// independent sub-lists are planned at the same time. The plan fails when a split leaves a side
// empty or when it needs more than `cutRoom` cuts in all.
BuildPlan PlanBuild(FlatList list, int16_t splitFactor, int32_t cutRoom);

// Splits the list at its seg `choice` as the builder does: same sides, same cut points, same
// order.
void SplitFlatList(const FlatList& list, int32_t choice, FlatList* right, FlatList* left);
