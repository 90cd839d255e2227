// A candidate's count through the box tree, and the choice of the counting kernel.
#include "nodes/count.h"

#include <vector>

namespace {

// This thread's queue for the boxes of a tree of `size`: each box enters it at most once.
int32_t* QueueOfBoxes(size_t size) {
    thread_local std::vector<int32_t> queue;
    if (queue.size() < size) queue.resize(size);
    return queue.data();
}

// The count of candidate c against the box tree. The side of a point is the sign of
// pdy*(x-px) - pdx*(y-py), linear in x and y, so one corner of a box decides whether all of it
// lies right (the one where pdy*(x-px) is least and pdx*(y-py) greatest), the opposite corner
// whether all of it lies left; which corners those are depends on the signs of pdx and pdy only,
// given here as `rightX` and `rightY`. Each product fits 32 bits.
template <int rightX, int rightY>
bool CountTree(const SegTree& t, CandidateCount& c, CountLeafFunction* countLeaf, Counts* out) {
    constexpr int leftX = 1 - rightX, leftY = 1 - rightY;
    // Breadth first: the big boxes near the top, which often lie wholly on one side, are
    // counted before any leaf, so a poor candidate is given up early.
    int32_t* queue = QueueOfBoxes(t.nodes.size());
    const TreeNode* nodes = t.nodes.data();
    size_t queued = 0;
    queue[queued++] = 0;
    // Plain copies, which the stores to the queue cannot change, so they stay in registers.
    const int32_t px = c.p->x, py = c.p->y, pdx = c.p->dx, pdy = c.p->dy;
    int32_t right = 0, left = 0;
    int64_t limit = c.limit;
    for (size_t head = 0; head < queued; head++) {
        const TreeNode& node = nodes[queue[head]];
        if (pdy * (node.x[rightX] - px) > pdx * (node.y[rightY] - py)) {
            right += node.count;
        } else if (pdy * (node.x[leftX] - px) < pdx * (node.y[leftY] - py)) {
            left += node.count;
        } else if (node.second >= 0) {
            queue[queued++] = node.first;
            queue[queued++] = node.second;
            continue;
        } else {
            c.right = right;
            c.left = left;
            if (!countLeaf(t, node, c)) return false;
            right = c.right;
            left = c.left;
            limit = c.limit;
            continue;
        }
        if (right - 1 > limit || left > limit) return false;
    }
    *out = {right, left, c.cuts};
    return true;
}

const CountKernel* ChooseKernel() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return &avx2Kernel;
#endif
    return &plainKernel;
}

} // namespace

const CountKernel* const countKernel = ChooseKernel();

bool CountCandidate(const SegTree& t, const FlatList& f, int32_t a, const LineGroup& group,
                    int32_t splitFactor, int64_t bound, Counts* out) {
    CountLeafFunction* const countLeaf = countKernel->countLeaf;
    CandidateCount c;
    if (!StartCount(c, f, a, group, splitFactor, bound)) return false;
    if (t.nodes.empty()) {
        c.candidateAt = a;
        if (!countLeaf(t, TreeNode{{}, {}, c.total, 0, -1}, c)) return false;
        *out = {c.right, c.left, c.cuts};
        return true;
    }
    c.candidateAt = t.leafOf[size_t(a)];
    if (c.p->dy >= 0)
        return c.p->dx >= 0 ? CountTree<0, 1>(t, c, countLeaf, out)
                            : CountTree<0, 0>(t, c, countLeaf, out);
    return c.p->dx >= 0 ? CountTree<1, 1>(t, c, countLeaf, out)
                        : CountTree<1, 0>(t, c, countLeaf, out);
}
