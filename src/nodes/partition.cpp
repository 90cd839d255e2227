// The partition choice: the candidate with the lowest score, the earliest one on ties.
//
// The choice is defined by the candidate-by-candidate count with its early stop. Lists get the
// same result faster: the segs are grouped in a tree of bounding boxes, so that a box lying wholly
// on one side of a candidate is counted at once, a leaf's segs are placed several at a time,
// candidates on one line are counted together, candidates are counted on worker threads, and a
// candidate is abandoned as soon as it cannot beat the best score found so far.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "base/settings.h"
#include "level/level.h"
#include "nodes/classify.h"
#include "nodes/nodes.h"
#include "nodes/partition.h"
#include "nodes/workers.h"

// An AVX2 version and a plain one of the seg loops, chosen by the loader. The thread sanitizer's
// runtime is not running yet when the loader chooses, so its build has the plain one only.
#ifdef MAV2_THREAD_SANITIZE
#define SEG_VERSIONS
#else
#define SEG_VERSIONS __attribute__((target_clones("avx2", "default")))
#endif

namespace {

// Lists up to this length are one leaf; the tree does not pay for itself below it.
constexpr int32_t kOneLeafListLength = 96;
// Lists from this length on share their candidates out to the worker threads.
constexpr int32_t kParallelListLength = 256;
constexpr int32_t kLeafSize = 32;
// Above this the 16-bit score could wrap within one step, so only the literal count is exact.
constexpr int32_t kMaxTreeSplitFactor = 16000;

void FlattenSegs(Seg* list, FlatList* f, std::vector<Seg*>* segs) {
    f->ends.clear();
    segs->clear();
    for (Seg* s = list; s; s = s->next) {
        const Vertex& a = level.vertexes[s->start];
        const Vertex& b = level.vertexes[s->end];
        f->ends.push_back({a.x, a.y, b.x, b.y});
        segs->push_back(s);
    }
    CompleteFlatList(f);
}

// Candidate a counted exactly as defined, 16-bit counters and score included. True when it
// becomes the choice (and *best its score).
bool LiteralCandidate(const FlatList& f, int32_t a, int16_t splitFactor, int16_t* best) {
    const PartitionLine& p = f.lines[a];
    if (HasNoLength(p)) return false;
    int16_t cuts = f.diagonal[a], right = 0, left = 0, score = 0;
    int32_t n = int32_t(f.ends.size());
    for (int32_t b = 0; b < n; b++) {
        if (b == a) {
            right = int16_t(right + 1);
            continue;
        }
        switch (PlaceInChoice(p, f.ends[b])) {
        case PLACE_CUT:
            cuts = int16_t(cuts + 1);
            right = int16_t(right + 1);
            left = int16_t(left + 1);
            break;
        case PLACE_RIGHT:
            right = int16_t(right + 1);
            break;
        case PLACE_LEFT:
            left = int16_t(left + 1);
            break;
        }
        score = int16_t(std::max(right, left) + int16_t(splitFactor * cuts));
        if (score > *best) return false;
    }
    if (right > 0 && left > 0 && score < *best) {
        *best = score;
        return true;
    }
    return false;
}

int32_t LiteralChoice(const FlatList& f, int16_t splitFactor) {
    int16_t best = 32767;
    int32_t choice = -1;
    for (int32_t a = 0; a < int32_t(f.ends.size()); a++)
        if (LiteralCandidate(f, a, splitFactor, &best)) choice = a;
    return choice;
}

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

constexpr int32_t kGroup = 8; // segs placed at once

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

struct Counts {
    int32_t right, left, cuts;
};

// The score a one-candidate-at-a-time count ends with: when the candidate is the last entry, the
// last score was taken before the candidate's own count on the right.
int64_t FinalScore(const Counts& c, bool candidateIsLast, int32_t splitFactor) {
    return std::max(c.right - (candidateIsLast ? 1 : 0), c.left) + int64_t(splitFactor) * c.cuts;
}

typedef int32_t Lanes __attribute__((vector_size(4 * kGroup)));
typedef int32_t HalfLanes __attribute__((vector_size(2 * kGroup)));
static_assert(kGroup == 8, "the lane shuffles below are written for eight lanes");

// The partition's line in every lane, shared by the groups of one candidate's count.
struct LineLanes {
    Lanes x, y, dx, dy;
    Lanes wayX, wayY; // -1 where the partition runs toward greater x (y), else 0
};

__attribute__((always_inline)) inline LineLanes LanesOf(const PartitionLine& p) {
    return {Lanes{} + p.x,
            Lanes{} + p.y,
            Lanes{} + p.dx,
            Lanes{} + p.dy,
            Lanes{} + (p.dx > 0 ? -1 : 0),
            Lanes{} + (p.dy > 0 ? -1 : 0)};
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

// Candidates on one line, pointing the same way, place every other seg alike: they differ only
// where a seg crosses the line within 7 units of an end of one of them. Such crossings are
// counted as no cut and kept in `unsure`, so that the counts are the least any of them could have
// and each one's own counts follow from them.
struct LineGroup {
    const SegEnds* members; // the candidates' own ends
    int32_t count;
    struct Unsure {
        int16_t x, y;
        bool startsRight;
    };
    std::vector<Unsure>* unsure; // nullptr for a group of one
};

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

// One candidate's count so far, and what the leaves counted for it share.
struct CandidateCount {
    const PartitionLine* p;
    const LineGroup* group;
    double farFromPartition; // 130 times the squared length of the partition's vector
    int64_t bound;
    int32_t splitFactor, total, diagonal;
    int32_t candidateAt; // the candidate in leaf order
    int32_t right, left, cuts;
    int64_t limit;
};

// The candidate is given up once a side (less the candidate itself) exceeds `limit`, the bound
// less the charge for the cuts so far. The sides end with total + cuts of other segs between them
// (the candidate and each seg once, each cut seg twice), so the larger one holds at least half of
// those. Sets the limit for the cuts so far; true when that half already exceeds it.
inline bool CutsChanged(CandidateCount& c) {
    c.limit = c.bound - int64_t(c.splitFactor) * c.cuts;
    return (c.total - 1 + c.cuts - c.diagonal) / 2 > c.limit;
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

SEG_VERSIONS bool CountLeaf(const SegTree& t, const TreeNode& node, CandidateCount& c) {
    return CountLeafSegs(t, node, c);
}

// Sets up the count of candidate a (the first of group g). False when it is given up at once.
bool StartCount(CandidateCount& c, const FlatList& f, int32_t a, const LineGroup& group,
                int32_t splitFactor, int64_t bound) {
    const PartitionLine& p = f.lines[size_t(a)];
    c.p = &p;
    c.group = &group;
    c.bound = bound;
    c.splitFactor = splitFactor;
    c.total = int32_t(f.ends.size());
    c.diagonal = f.diagonal[size_t(a)];
    c.cuts = c.diagonal;
    c.right = 0;
    c.left = 0;
    if (CutsChanged(c)) return false;
    c.farFromPartition = 130.0 * (double(p.dx) * p.dx + double(p.dy) * p.dy);
    return true;
}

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
template <int rightX, int rightY> bool CountTree(const SegTree& t, CandidateCount& c, Counts* out) {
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
            if (!CountLeaf(t, node, c)) return false;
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

// Counts the whole list against candidate a (the first of group g). False when it was abandoned
// because even its partial counts score above `bound`.
bool CountCandidate(const SegTree& t, const FlatList& f, int32_t a, const LineGroup& group,
                    int32_t splitFactor, int64_t bound, Counts* out) {
    CandidateCount c;
    if (!StartCount(c, f, a, group, splitFactor, bound)) return false;
    if (t.nodes.empty()) {
        c.candidateAt = a;
        if (!CountLeaf(t, TreeNode{{}, {}, c.total, 0, -1}, c)) return false;
        *out = {c.right, c.left, c.cuts};
        return true;
    }
    c.candidateAt = t.leafOf[size_t(a)];
    if (c.p->dy >= 0) return c.p->dx >= 0 ? CountTree<0, 1>(t, c, out) : CountTree<0, 0>(t, c, out);
    return c.p->dx >= 0 ? CountTree<1, 1>(t, c, out) : CountTree<1, 0>(t, c, out);
}

void LowerTo(std::atomic<int64_t>& bound, int64_t value) {
    int64_t current = bound.load(std::memory_order_relaxed);
    while (value < current && !bound.compare_exchange_weak(current, value)) {
    }
}

// The choice for one list in three steps, so that the middle one, counting the candidates, can
// run on the worker threads for several lists at once.
struct ChoiceWork {
    const FlatList* f = nullptr;
    int32_t splitFactor = 0;
    SegTree tree;
    std::vector<int64_t> scores;
    int16_t best = 32767;
    int32_t choice = -1;
    int32_t first = 0; // candidates from here on are counted by CountRange
    std::atomic<int64_t> bound{0};
    // The candidates from `first` on in groups on one line (see LineGroup), each counted once
    // by its first member: the next member of each one's group (-1: none) and whether it leads.
    std::vector<int32_t> nextInLine;
    std::vector<uint8_t> leads;
};

LineGroup GroupOfOne(const FlatList& f, int32_t a) {
    return {&f.ends[size_t(a)], 1, nullptr};
}

// A candidate's line and way: its direction in lowest terms and the line's offset along the
// normal.
struct LineKey {
    int32_t ux, uy;
    int64_t offset;
    bool operator==(const LineKey&) const = default;
};

LineKey LineKeyOf(const SegEnds& e, int32_t dx, int32_t dy) {
    int32_t g = dx == 0 ? std::abs(dy) : dy == 0 ? std::abs(dx) : std::gcd(dx, dy);
    const int32_t ux = dx / g, uy = dy / g;
    return {ux, uy, int64_t(uy) * e.startX - int64_t(ux) * e.startY};
}

// Links the candidates from w.first on into their groups, in list order. Candidates whose
// differences wrap stay alone. Lists counted as one leaf are not grouped (their counts are cheap)
// and get no links.
void GroupLines(ChoiceWork& w, const FlatList& f) {
    const int32_t n = int32_t(f.ends.size());
    if (n <= kOneLeafListLength) return;
    w.nextInLine.assign(size_t(n), -1);
    w.leads.assign(size_t(n), 1);
    // Open addressing: each slot holds the last member so far of one line (-1: empty).
    thread_local std::vector<int32_t> slots;
    thread_local std::vector<LineKey> keys;
    size_t size = 64;
    while (size < size_t(2 * n))
        size *= 2;
    slots.assign(size, -1);
    keys.resize(size_t(n));
    for (int32_t i = w.first; i < n; i++) {
        const SegEnds& e = f.ends[size_t(i)];
        const PartitionLine& line = f.lines[size_t(i)];
        const int32_t dx = e.endX - e.startX, dy = e.endY - e.startY;
        if (HasNoLength(line) || dx != line.dx || dy != line.dy) continue;
        const LineKey key = LineKeyOf(e, dx, dy);
        keys[size_t(i)] = key;
        uint64_t h = (uint64_t(uint32_t(key.ux)) * 0x9E3779B97F4A7C15ull) ^
                     (uint64_t(uint32_t(key.uy)) * 0xC2B2AE3D27D4EB4Full) ^
                     (uint64_t(key.offset) * 0x165667B19E3779F9ull);
        h ^= h >> 29;
        for (size_t at = size_t(h) & (size - 1);; at = (at + 1) & (size - 1)) {
            const int32_t last = slots[at];
            if (last < 0) {
                slots[at] = i;
                break;
            }
            if (keys[size_t(last)] == key) {
                w.nextInLine[size_t(last)] = i;
                w.leads[size_t(i)] = 0;
                slots[at] = i;
                break;
            }
        }
    }
}

bool UsesTree(const FlatList& f, int16_t splitFactor) {
    int32_t n = int32_t(f.ends.size());
    return n > 0 && splitFactor >= 0 && splitFactor <= kMaxTreeSplitFactor && n <= 32767;
}

void PrepareChoice(ChoiceWork& w, const FlatList& f, int16_t splitFactor) {
    w.f = &f;
    w.splitFactor = splitFactor;
    w.best = 32767;
    w.choice = -1;
    int32_t n = int32_t(f.ends.size());
    if (!UsesTree(f, splitFactor)) {
        w.choice = LiteralChoice(f, splitFactor);
        w.first = n;
        return;
    }
    BuildTree(w.tree, f);
    const int32_t sf = splitFactor;
    // While the best score is near 32767 a wrapped 16-bit score could still win, so those
    // candidates are decided one by one, exactly as defined.
    int32_t a = 0;
    for (; a < n && w.best > 32765 - sf; a++) {
        if (HasNoLength(f.lines[size_t(a)])) continue;
        Counts c;
        CountCandidate(w.tree, f, a, GroupOfOne(f, a), sf, std::numeric_limits<int64_t>::max(), &c);
        int64_t score = FinalScore(c, a == n - 1, sf);
        if (score <= 32767) {
            if (c.right > 0 && c.left > 0 && score < w.best) {
                w.best = int16_t(score);
                w.choice = a;
            }
        } else if (LiteralCandidate(f, a, splitFactor, &w.best)) {
            w.choice = a;
        }
    }
    w.first = a;
    if (a >= n) return;
    // From here on a candidate wins exactly when its full score is below the best so far (its
    // partial score passes the best before the 16-bit score can wrap), so the result is the
    // earliest candidate with the lowest score below `best`.
    w.scores.assign(size_t(n), std::numeric_limits<int64_t>::max());
    w.bound = w.best - 1;
    // A few candidates spread over a big list give a bound close to the best score early, so
    // that most candidates can be abandoned after a few boxes.
    const int32_t samples = n <= kOneLeafListLength ? 0 : std::min<int32_t>(16, (n - a) / 256);
    for (int32_t k = 0; k < samples; k++) {
        int32_t i = a + int32_t(int64_t(n - a) * (2 * k + 1) / (2 * samples));
        Counts c;
        if (HasNoLength(f.lines[size_t(i)]) ||
            !CountCandidate(w.tree, f, i, GroupOfOne(f, i), sf, w.bound.load(), &c) ||
            c.right == 0 || c.left == 0)
            continue;
        w.bound = std::min(w.bound.load(), FinalScore(c, i == n - 1, sf));
    }
    GroupLines(w, f);
}

// Candidate m's score, when it has segs on both sides.
void RecordScore(ChoiceWork& w, int32_t m, const Counts& c) {
    if (c.right == 0 || c.left == 0) return;
    const int64_t score = FinalScore(c, m == int32_t(w.f->ends.size()) - 1, w.splitFactor);
    w.scores[size_t(m)] = score;
    LowerTo(w.bound, score);
}

// CountRange for a list of one leaf (whose candidates are not grouped), each candidate's count
// inline.
SEG_VERSIONS void CountOneLeafRange(ChoiceWork& w, int32_t begin, int32_t end) {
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

// Counts the candidates begin..end-1 (all at or after w.first), each group of candidates on
// one line by its first member.
void CountRange(ChoiceWork& w, int32_t begin, int32_t end) {
    if (w.tree.nodes.empty()) {
        CountOneLeafRange(w, begin, end);
        return;
    }
    const FlatList& f = *w.f;
    thread_local std::vector<SegEnds> members;
    thread_local std::vector<LineGroup::Unsure> unsure;
    for (int32_t i = begin; i < end; i++) {
        if (HasNoLength(f.lines[size_t(i)]) || !w.leads[size_t(i)]) continue;
        members.clear();
        for (int32_t m = i; m >= 0; m = w.nextInLine[size_t(m)])
            members.push_back(f.ends[size_t(m)]);
        unsure.clear();
        const LineGroup group{members.data(), int32_t(members.size()),
                              members.size() > 1 ? &unsure : nullptr};
        Counts least;
        if (!CountCandidate(w.tree, f, i, group, w.splitFactor,
                            w.bound.load(std::memory_order_relaxed), &least))
            continue;
        int32_t k = 0;
        for (int32_t m = i; m >= 0; m = w.nextInLine[size_t(m)], k++) {
            // The crossings near another member's ends are cuts for this one.
            Counts c = least;
            const SegEnds& own = members[size_t(k)];
            for (const LineGroup::Unsure& u : unsure) {
                if (Near7(own.startX, own.startY, u.x, u.y) || Near7(own.endX, own.endY, u.x, u.y))
                    continue;
                c.cuts++;
                if (u.startsRight)
                    c.left++;
                else
                    c.right++;
            }
            RecordScore(w, m, c);
        }
    }
}

int32_t FinishChoice(const ChoiceWork& w) {
    int32_t choice = w.choice;
    int64_t lowest = w.best;
    for (size_t i = size_t(w.first); i < w.scores.size() && i < w.f->ends.size(); i++) {
        if (w.scores[i] < lowest) {
            lowest = w.scores[i];
            choice = int32_t(i);
        }
    }
    return choice;
}

} // namespace

void CompleteFlatList(FlatList* f) {
    f->lines.clear();
    f->diagonal.clear();
    f->lines.reserve(f->ends.size());
    f->diagonal.reserve(f->ends.size());
    for (const SegEnds& e : f->ends) {
        PartitionLine line = MakePartitionLine(e.startX, e.startY, e.endX, e.endY);
        f->lines.push_back(line);
        f->diagonal.push_back(line.dx != 0 && line.dy != 0);
    }
}

int32_t ChooseIndex(const FlatList& f, int16_t splitFactor, bool parallel) {
    thread_local ChoiceWork work;
    ChoiceWork& w = work; // the workers count into this thread's work
    PrepareChoice(w, f, splitFactor);
    int32_t n = int32_t(f.ends.size());
    if (parallel && n >= kParallelListLength)
        ParallelFor(n - w.first, 16,
                    [&](int32_t b, int32_t e) { CountRange(w, w.first + b, w.first + e); });
    else
        CountRange(w, w.first, n);
    return FinishChoice(w);
}

std::vector<int32_t> ChooseIndexes(const std::vector<const FlatList*>& lists, int16_t splitFactor) {
    std::vector<ChoiceWork> works(lists.size());
    ParallelFor(int32_t(lists.size()), 1, [&](int32_t b, int32_t e) {
        for (int32_t j = b; j < e; j++)
            PrepareChoice(works[size_t(j)], *lists[size_t(j)], splitFactor);
    });
    // All the lists' remaining candidates as one range, shared out in pieces of 16.
    std::vector<int64_t> starts{0};
    for (const ChoiceWork& w : works)
        starts.push_back(starts.back() + int64_t(w.f->ends.size()) - w.first);
    ParallelFor(int32_t(starts.back()), 16, [&](int32_t b, int32_t e) {
        for (int64_t at = b; at < e;) {
            size_t j =
                size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
            int64_t stop = std::min<int64_t>(e, starts[j + 1]);
            ChoiceWork& w = works[j];
            CountRange(w, w.first + int32_t(at - starts[j]), w.first + int32_t(stop - starts[j]));
            at = stop;
        }
    });
    std::vector<int32_t> choices;
    for (const ChoiceWork& w : works)
        choices.push_back(FinishChoice(w));
    return choices;
}

Seg* ChoosePartition(Seg* segs) {
    static FlatList flat;
    static std::vector<Seg*> entries;
    FlattenSegs(segs, &flat, &entries);
    int32_t choice = ChooseIndex(flat, settings.splitfactor, true);
    return choice < 0 ? nullptr : entries[size_t(choice)];
}
