// The counting kernel: a candidate's count over the segs of a leaf, eight segs at a time. Each
// instruction set's file (count_plain.cpp, count_avx2.cpp) includes it once, after the headers
// it uses, so that only this code is built for that instruction set.
#pragma once
#include <cstring>

#include "nodes/choice.h"
#include "nodes/classify.h"
#include "nodes/count.h"

namespace {

typedef int32_t Lanes __attribute__((vector_size(4 * kGroup)));
typedef int32_t HalfLanes __attribute__((vector_size(2 * kGroup)));
static_assert(kGroup == 8, "the lane shuffles below are written for eight lanes");

// The partition's line in every lane, shared by the groups of one candidate's count.
struct LineLanes {
    Lanes x, y, dx, dy;
    Lanes wayX, wayY; // -1 where the partition runs toward greater x (y), else 0
};

__attribute__((always_inline)) inline LineLanes LanesOf(const PartitionLine& p) {
    const Lanes dx = Lanes{} + p.dx, dy = Lanes{} + p.dy;
    // Compared lane by lane (-1 where true), as the other tests of a group are.
    return {Lanes{} + p.x, Lanes{} + p.y, dx, dy, dx > 0, dy > 0};
}

__attribute__((always_inline)) inline int32_t SumOfLanes(Lanes v) {
    HalfLanes h =
        __builtin_shufflevector(v, v, 0, 1, 2, 3) + __builtin_shufflevector(v, v, 4, 5, 6, 7);
    h += __builtin_shufflevector(h, h, 2, 3, 0, 1);
    h += __builtin_shufflevector(h, h, 1, 0, 3, 2);
    return h[0];
}

// A group of segs from leaf order `at` on, those of lanes `used`, placed as PlaceInChoice does,
// all at once: the segs on the right and on the left, a seg whose ends lie on opposite sides
// counted on the side of its start (the least it adds, for it may be cut), and as lane bits those
// segs, which may be cut, and which of them start on the right.
struct GroupPlaces {
    int32_t right, left;
    uint32_t crossing;
    uint32_t startsRight;
};

__attribute__((always_inline)) inline GroupPlaces PlaceGroup(const SegTree& t, int32_t at,
                                                             const LineLanes& p, Lanes used) {
    Lanes sx, sy, ex, ey;
    memcpy(&sx, &t.startX[size_t(at)], sizeof sx);
    memcpy(&sy, &t.startY[size_t(at)], sizeof sy);
    memcpy(&ex, &t.endX[size_t(at)], sizeof ex);
    memcpy(&ey, &t.endY[size_t(at)], sizeof ey);
    const Lanes as = p.dy * (sx - p.x), bs = p.dx * (sy - p.y);
    const Lanes ae = p.dy * (ex - p.x), be = p.dx * (ey - p.y);
    const Lanes startRight = as > bs, startLeft = as < bs;
    const Lanes endRight = ae > be, endLeft = ae < be;
    const Lanes crossing = (startRight & endLeft) | (startLeft & endRight);
    const Lanes startOn = ~(startRight | startLeft), endOn = ~(endRight | endLeft);
    const Lanes sameWay = ((ex > sx) == p.wayX) & ((ey > sy) == p.wayY);
    const Lanes right = startRight | (startOn & (endRight | (endOn & sameWay)));
    const Lanes crossed = used & crossing;
    const Lanes onRight = (crossed & startRight) | (~crossing & right);
    const Lanes bit = {1, 2, 4, 8, 16, 32, 64, 128};
    // Each lane's findings in bits of its own, so that one sum over the lanes gathers them all:
    // the crossing segs' lanes (bits 0-7) and which of them start on the right (8-15), and the
    // counts on the right (16-19) and on the left (20-23), each at most 8.
    const Lanes packed = (crossed & bit) | (crossed & startRight & (bit << 8)) |
                         (used & onRight & (1 << 16)) | (used & ~onRight & (1 << 20));
    const uint32_t sum = uint32_t(SumOfLanes(packed));
    return {int32_t(sum >> 16 & 15), int32_t(sum >> 20 & 15), sum & 255, sum >> 8 & 255};
}

bool NearAnEnd(const LineGroup& g, int16_t x, int16_t y) {
    for (int32_t k = 0; k < g.count; k++) {
        const SegEnds& m = g.members[k];
        if (Near7(m.startX, m.startY, x, y) || Near7(m.endX, m.endY, x, y)) return true;
    }
    return false;
}

// True when the partition line surely cuts a seg whose ends lie on opposite sides of it, at a
// point away from the seg's ends and the group's, found without the point itself: each end lies
// more than 8 * sqrt(2) from the other line, so more than 8 from the exact crossing along an axis
// and more than 7 from the truncated one. Groups of more than two, and segs whose differences
// wrap, take the exact way.
// `farFromPartition` is 130 times the squared length of the partition's vector.
__attribute__((always_inline)) inline bool ClearlyCut(const PartitionLine& p, const SegEnds& s,
                                                      const LineGroup& g, double farFromPartition) {
    const int32_t dx = s.endX - s.startX, dy = s.endY - s.startY;
    if (g.count > 2 || dx != Wrap16(dx) || dy != Wrap16(dy)) return false;
    // The products are exact in doubles; the squares round, which the margin (130 for 128)
    // covers.
    const double startCross = double(p.dy) * (s.startX - p.x) - double(p.dx) * (s.startY - p.y);
    const double endCross = double(p.dy) * (s.endX - p.x) - double(p.dx) * (s.endY - p.y);
    if (startCross * startCross <= farFromPartition || endCross * endCross <= farFromPartition)
        return false;
    const double farFromSeg = 130.0 * (double(dx) * dx + double(dy) * dy);
    for (int32_t k = 0; k < g.count; k++) {
        const SegEnds& m = g.members[k];
        const double a = double(dx) * (m.startY - s.startY) - double(dy) * (m.startX - s.startX);
        const double b = double(dx) * (m.endY - s.startY) - double(dy) * (m.endX - s.startX);
        if (a * a <= farFromSeg || b * b <= farFromSeg) return false;
    }
    return true;
}

// Adds the segs of leaf `node` to the count. False when the candidate is given up.
__attribute__((always_inline)) inline bool CountLeafSegs(const SegTree& t, const TreeNode& node,
                                                         CandidateCount& c) {
    const PartitionLine& p = *c.p;
    const LineGroup& group = *c.group;
    int32_t right = c.right, left = c.left, cuts = c.cuts;
    int64_t limit = c.limit;
    const LineLanes lanes = LanesOf(p);
    const Lanes laneIndex = {0, 1, 2, 3, 4, 5, 6, 7};
    const int32_t end = node.first + node.count;
    for (int32_t at = node.first; at < end; at += kGroup) {
        // The candidate itself counts on the right.
        const int32_t skip = c.candidateAt - at;
        if (skip >= 0 && skip < kGroup && skip < end - at) right++;
        const GroupPlaces g =
            PlaceGroup(t, at, lanes, (laneIndex < end - at) & (laneIndex != skip));
        right += g.right;
        left += g.left;
        // Checked before the cuts are looked for: those only add to the counts.
        if (right - 1 > limit || left > limit) return false;
        for (uint32_t bits = g.crossing; bits; bits &= bits - 1) {
            const int32_t lane = __builtin_ctz(bits);
            int16_t x, y;
            const bool startsRight = g.startsRight >> lane & 1;
            const SegEnds& crossed = t.leafEnds[size_t(at + lane)];
            bool cut = ClearlyCut(p, crossed, group, c.farFromPartition);
            if (!cut && CrossingPointOf(p, crossed, &x, &y)) {
                cut = !NearAnEnd(group, x, y);
                if (!cut && group.unsure) group.unsure->push_back({x, y, startsRight});
            }
            if (!cut) continue;
            // Counted on its start's side already. Each cut weighs much, so the candidate is
            // checked at once.
            if (startsRight)
                left++;
            else
                right++;
            c.cuts = ++cuts;
            if (CutsChanged(c)) return false;
            limit = c.limit;
            if (right - 1 > limit || left > limit) return false;
        }
    }
    c.right = right;
    c.left = left;
    return true;
}

bool CountLeaf(const SegTree& t, const TreeNode& node, CandidateCount& c) {
    return CountLeafSegs(t, node, c);
}

void CountOneLeafRange(ChoiceWork& w, int32_t begin, int32_t end) {
    const FlatList& f = *w.f;
    const TreeNode leaf{{}, {}, int32_t(f.ends.size()), 0, -1};
    for (int32_t i = begin; i < end; i++) {
        if (HasNoLength(f.lines[size_t(i)])) continue;
        const LineGroup group = GroupOfOne(f, i);
        CandidateCount c;
        if (!StartCount(c, f, i, group, w.splitFactor, w.bound.load(std::memory_order_relaxed)))
            continue;
        c.candidateAt = i;
        if (CountLeafSegs(w.tree, leaf, c)) RecordScore(w, i, {c.right, c.left, c.cuts});
    }
}

} // namespace
