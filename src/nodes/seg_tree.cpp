// The box tree of a seg list, split at the middle of the seg centres' spread.
#include "nodes/seg_tree.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();

// The box of the segs begin..end-1 in leaf order, split until the leaves hold kLeafSize or fewer.
int32_t BuildNode(SegTree& t, const FlatList& f, int32_t begin, int32_t end, int depth) {
    int32_t index = int32_t(t.nodes.size());
    t.nodes.push_back({});
    TreeNode node{{kHigh, kLow}, {kHigh, kLow}, end - begin, begin, -1};
    TreeItem* items = t.items.data();
    if (end - begin > kLeafSize && depth < 40) {
        // Split at the middle of the seg centres' spread along its longer side (cheaper than
        // the median, and the boxes are as good), in two halves as they are when all centres
        // coincide; the box is the union of the children's.
        int32_t cMinX = kHigh, cMinY = kHigh, cMaxX = kLow, cMaxY = kLow;
        for (int32_t k = begin; k < end; k++) {
            cMinX = std::min(cMinX, items[k].cx);
            cMaxX = std::max(cMaxX, items[k].cx);
            cMinY = std::min(cMinY, items[k].cy);
            cMaxY = std::max(cMaxY, items[k].cy);
        }
        int32_t mid;
        if (cMaxX - cMinX >= cMaxY - cMinY) {
            const int32_t half = cMinX + (cMaxX - cMinX) / 2;
            mid = int32_t(std::partition(items + begin, items + end,
                                         [half](const TreeItem& a) { return a.cx <= half; }) -
                          items);
        } else {
            const int32_t half = cMinY + (cMaxY - cMinY) / 2;
            mid = int32_t(std::partition(items + begin, items + end,
                                         [half](const TreeItem& a) { return a.cy <= half; }) -
                          items);
        }
        if (mid == begin || mid == end) mid = begin + (end - begin) / 2;
        node.first = BuildNode(t, f, begin, mid, depth + 1);
        node.second = BuildNode(t, f, mid, end, depth + 1);
        for (int32_t child : {node.first, node.second}) {
            const TreeNode& c = t.nodes[size_t(child)];
            node.x[0] = std::min(node.x[0], c.x[0]);
            node.y[0] = std::min(node.y[0], c.y[0]);
            node.x[1] = std::max(node.x[1], c.x[1]);
            node.y[1] = std::max(node.y[1], c.y[1]);
        }
    } else {
        for (int32_t k = begin; k < end; k++) {
            const SegEnds& s = f.ends[size_t(items[k].index)];
            node.x[0] = std::min({node.x[0], s.startX, s.endX});
            node.x[1] = std::max({node.x[1], s.startX, s.endX});
            node.y[0] = std::min({node.y[0], s.startY, s.endY});
            node.y[1] = std::max({node.y[1], s.startY, s.endY});
        }
    }
    t.nodes[size_t(index)] = node;
    return index;
}

} // namespace

void BuildTree(SegTree& t, const FlatList& f) {
    int32_t n = int32_t(f.ends.size());
    t.nodes.clear();
    for (auto* column : {&t.startX, &t.startY, &t.endX, &t.endY})
        column->resize(size_t(n + kGroup));
    if (n <= kOneLeafListLength) {
        // One leaf, in list order: every candidate lies on its own line, inside the list's box,
        // so that box never lies on one side and is not needed.
        t.leafEnds = f.ends.data();
        for (int32_t k = 0; k < n + kGroup; k++) {
            const SegEnds s = k < n ? f.ends[size_t(k)] : SegEnds{};
            t.startX[size_t(k)] = s.startX;
            t.startY[size_t(k)] = s.startY;
            t.endX[size_t(k)] = s.endX;
            t.endY[size_t(k)] = s.endY;
        }
        return;
    }
    t.items.resize(size_t(n));
    for (int32_t i = 0; i < n; i++) {
        const SegEnds& s = f.ends[size_t(i)];
        t.items[size_t(i)] = {s.startX + s.endX, s.startY + s.endY, i};
    }
    BuildNode(t, f, 0, n, 0);
    t.ownEnds.resize(size_t(n));
    t.leafOf.resize(size_t(n));
    t.leafEnds = t.ownEnds.data();
    for (int32_t k = 0; k < n + kGroup; k++) {
        const SegEnds s = k < n ? f.ends[size_t(t.items[size_t(k)].index)] : SegEnds{};
        if (k < n) {
            t.ownEnds[size_t(k)] = s;
            t.leafOf[size_t(t.items[size_t(k)].index)] = k;
        }
        t.startX[size_t(k)] = s.startX;
        t.startY[size_t(k)] = s.startY;
        t.endX[size_t(k)] = s.endX;
        t.endY[size_t(k)] = s.endY;
    }
}
