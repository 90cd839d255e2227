// The counting kernel's versions, one for each instruction set, count every candidate alike.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "nodes/count.h"
#include "nodes/partition.h"
#include "nodes/seg_tree.h"

namespace {

using Count = std::tuple<int32_t, int32_t, int32_t>; // right, left, cuts

// Candidate a counted over every leaf of the tree by one kernel, never given up.
Count CountByLeaves(const CountKernel& kernel, const SegTree& t, const FlatList& f, int32_t a) {
    const LineGroup group = GroupOfOne(f, a);
    CandidateCount c;
    EXPECT_TRUE(StartCount(c, f, a, group, 8, std::numeric_limits<int32_t>::max()));
    const int32_t n = int32_t(f.ends.size());
    c.candidateAt = t.nodes.empty() ? a : t.leafOf[size_t(a)];
    if (t.nodes.empty()) {
        EXPECT_TRUE(kernel.countLeaf(t, TreeNode{{}, {}, n, 0, -1}, c));
    } else {
        for (const TreeNode& node : t.nodes) {
            if (node.second < 0) {
                EXPECT_TRUE(kernel.countLeaf(t, node, c));
            }
        }
    }
    return {c.right, c.left, c.cuts};
}

TEST(CountKernel, EveryInstructionSetCountsAlike) {
#if defined(__x86_64__) || defined(__i386__)
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this processor has no AVX2";
#else
    GTEST_SKIP() << "one kernel only on this processor";
#endif
    std::mt19937 random(20270102);
    // On a grid of 8 many segs are collinear or cross near an end; 97 segs take the box tree.
    for (int size : {5, 40, 97, 300}) {
        SCOPED_TRACE(size);
        std::uniform_int_distribution<int> coordinate(-300, 300);
        FlatList f;
        while (int(f.ends.size()) < size) {
            SegEnds s{coordinate(random) & ~7, coordinate(random) & ~7, coordinate(random) & ~7,
                      coordinate(random) & ~7};
            if (s.startX != s.endX || s.startY != s.endY) f.ends.push_back(s);
        }
        CompleteFlatList(&f);
        SegTree t;
        BuildTree(t, f);
        for (int32_t a = 0; a < size; a++) {
            const Count plain = CountByLeaves(plainKernel, t, f, a);
            EXPECT_EQ(CountByLeaves(avx2Kernel, t, f, a), plain) << "candidate " << a;
            EXPECT_EQ(std::get<0>(plain) + std::get<1>(plain),
                      size + std::get<2>(plain) - f.diagonal[size_t(a)])
                << "every seg counted once, a cut one on both sides; candidate " << a;
        }
    }
}

} // namespace
