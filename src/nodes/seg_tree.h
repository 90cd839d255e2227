// The box tree of a seg list: the segs grouped in nested bounding boxes, so that a box lying
// wholly on one side of a candidate is counted at once.
#pragma once
#include <cstdint>
#include <vector>

#include "nodes/partition.h"

// Lists up to this length are one leaf; the tree does not pay for itself below it.
constexpr int32_t kOneLeafListLength = 96;
constexpr int32_t kLeafSize = 32;
// Segs the counting kernel places at once; the columns are padded to whole groups.
constexpr int32_t kGroup = 8;

struct TreeNode {
    int32_t x[2], y[2]; // the box: least and greatest coordinates
    int32_t count;
    int32_t first;  // leaf: first seg in leaf order; inner: first child
    int32_t second; // leaf: -1; inner: second child
};

// A seg's centre (doubled) and its place in the list, for the splits of the tree.
struct TreeItem {
    int32_t cx, cy;
    int32_t index;
};

struct SegTree {
    std::vector<TreeNode> nodes;       // none when the list is one leaf in list order
    std::vector<TreeItem> items;       // in leaf order
    std::vector<int32_t> leafOf;       // list index -> leaf order
    std::vector<SegEnds> ownEnds;      // the segs in leaf order, unless in list order
    const SegEnds* leafEnds = nullptr; // the segs in leaf order
    // The same ends as columns, padded to whole groups, for the side tests of a group at once.
    std::vector<int32_t> startX, startY, endX, endY;
};

// The tree of the list (which it refers to while it is used): one leaf in list order for lists
// up to kOneLeafListLength, else boxes split until the leaves hold kLeafSize segs or fewer.
void BuildTree(SegTree& t, const FlatList& f);
