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

struct BuildPlan {
    std::vector<std::vector<PlanNode>> parts; // the whole plan starts at node 0 of part 0
};

// Chooses the partitions for the list and, recursively, for every list the splits will make,
// splitting exactly as the builder does. The lists' choices only depend on the coordinates, so
// independent sub-lists are planned at the same time.
BuildPlan PlanBuild(FlatList list, int16_t splitFactor);

// Splits the list at its seg `choice` as the builder does: same sides, same cut points, same
// order.
void SplitFlatList(const FlatList& list, int32_t choice, FlatList* right, FlatList* left);
