// The partition choice: the candidate with the lowest score, the earliest one on ties.
//
// The choice is defined by the candidate-by-candidate count with its early stop. Big lists get the
// same result faster: the segs are grouped in a tree of bounding boxes, so that a box lying wholly
// on one side of a candidate is counted at once, candidates are counted on worker threads, and a
// candidate is abandoned as soon as it cannot beat the best score found so far.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "level/level.h"
#include "nodes/classify.h"
#include "nodes/nodes.h"
#include "nodes/workers.h"
#include "shell/settings.h"

namespace {

// Lists up to this length are counted literally; the tree does not pay for itself below it.
constexpr int32_t kLiteralListLength = 48;
// Lists from this length on share their candidates out to the worker threads.
constexpr int32_t kParallelListLength = 768;
constexpr int32_t kLeafSize = 6;
// Above this the 16-bit score could wrap within one step, so only the literal count is exact.
constexpr int32_t kMaxTreeSplitFactor = 16000;

struct FlatList {
    std::vector<Seg*> segs;
    std::vector<SegEnds> ends;
    std::vector<PartitionLine> lines;
    std::vector<uint8_t> diagonal;
};

void Flatten(Seg* list, FlatList* f) {
    f->segs.clear();
    f->ends.clear();
    f->lines.clear();
    f->diagonal.clear();
    for (Seg* s = list; s; s = s->next) {
        const Vertex& a = level.vertexes[s->start];
        const Vertex& b = level.vertexes[s->end];
        PartitionLine line = MakePartitionLine(a.x, a.y, b.x, b.y);
        f->segs.push_back(s);
        f->ends.push_back({a.x, a.y, b.x, b.y});
        f->lines.push_back(line);
        f->diagonal.push_back(line.dx != 0 && line.dy != 0);
    }
}

// Candidate a counted exactly as defined, 16-bit counters and score included. True when it
// becomes the choice (and *best its score).
bool LiteralCandidate(const FlatList& f, int32_t a, int16_t splitFactor, int16_t* best) {
    const PartitionLine& p = f.lines[a];
    int16_t cuts = f.diagonal[a], right = 0, left = 0, score = 0;
    int32_t n = int32_t(f.segs.size());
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
    for (int32_t a = 0; a < int32_t(f.segs.size()); a++)
        if (LiteralCandidate(f, a, splitFactor, &best)) choice = a;
    return choice;
}

struct TreeNode {
    int32_t minX, minY, maxX, maxY;
    int32_t count;
    int32_t first;  // leaf: first seg in leaf order; inner: first child
    int32_t second; // leaf: -1; inner: second child
};

struct SegTree {
    std::vector<TreeNode> nodes;
    std::vector<int32_t> order;    // leaf order -> list index
    std::vector<SegEnds> leafEnds; // the segs in leaf order
    std::vector<int64_t> keys;
};

int32_t BuildNode(SegTree& t, const FlatList& f, int32_t begin, int32_t end, int depth) {
    int32_t index = int32_t(t.nodes.size());
    t.nodes.push_back({});
    TreeNode node{std::numeric_limits<int32_t>::max(),
                  std::numeric_limits<int32_t>::max(),
                  std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::min(),
                  end - begin,
                  begin,
                  -1};
    int32_t cMinX = node.minX, cMinY = node.minY, cMaxX = node.maxX, cMaxY = node.maxY;
    for (int32_t k = begin; k < end; k++) {
        const SegEnds& s = f.ends[t.order[k]];
        node.minX = std::min({node.minX, s.startX, s.endX});
        node.maxX = std::max({node.maxX, s.startX, s.endX});
        node.minY = std::min({node.minY, s.startY, s.endY});
        node.maxY = std::max({node.maxY, s.startY, s.endY});
        int32_t cx = s.startX + s.endX, cy = s.startY + s.endY;
        cMinX = std::min(cMinX, cx);
        cMaxX = std::max(cMaxX, cx);
        cMinY = std::min(cMinY, cy);
        cMaxY = std::max(cMaxY, cy);
    }
    if (end - begin > kLeafSize && depth < 40) {
        bool alongX = cMaxX - cMinX >= cMaxY - cMinY;
        int32_t mid = begin + (end - begin) / 2;
        auto key = [&](int32_t i) {
            const SegEnds& s = f.ends[i];
            return alongX ? s.startX + s.endX : s.startY + s.endY;
        };
        std::nth_element(t.order.begin() + begin, t.order.begin() + mid, t.order.begin() + end,
                         [&](int32_t a, int32_t b) { return key(a) < key(b); });
        node.first = BuildNode(t, f, begin, mid, depth + 1);
        node.second = BuildNode(t, f, mid, end, depth + 1);
    }
    t.nodes[index] = node;
    return index;
}

void BuildTree(SegTree& t, const FlatList& f) {
    int32_t n = int32_t(f.segs.size());
    t.nodes.clear();
    t.order.resize(n);
    for (int32_t i = 0; i < n; i++)
        t.order[i] = i;
    BuildNode(t, f, 0, n, 0);
    t.leafEnds.resize(n);
    for (int32_t k = 0; k < n; k++)
        t.leafEnds[k] = f.ends[t.order[k]];
}

struct Counts {
    int32_t right, left, cuts;
};

// The score the definition ends with: when the candidate is the last entry, the last score was
// taken before the candidate's own count on the right.
int64_t FinalScore(const Counts& c, bool candidateIsLast, int32_t splitFactor) {
    return std::max(c.right - (candidateIsLast ? 1 : 0), c.left) + int64_t(splitFactor) * c.cuts;
}

// Counts the whole list against candidate a. False when it was abandoned because even its
// partial counts score above `bound`.
bool CountCandidate(const SegTree& t, const FlatList& f, int32_t a, int32_t splitFactor,
                    int64_t bound, Counts* out) {
    const PartitionLine& p = f.lines[a];
    int32_t right = 0, left = 0, cuts = f.diagonal[a];
    int32_t stack[96];
    int sp = 0;
    stack[sp++] = 0;
    int64_t pdx = p.dx, pdy = p.dy;
    while (sp > 0) {
        const TreeNode& node = t.nodes[stack[--sp]];
        // The side function pdy*(x-px) - pdx*(y-py) is linear, so the box's corners bound it.
        int64_t ax = pdy * (node.minX - p.x), bx = pdy * (node.maxX - p.x);
        int64_t ay = pdx * (node.minY - p.y), by = pdx * (node.maxY - p.y);
        int64_t lowest = std::min(ax, bx) - std::max(ay, by);
        int64_t highest = std::max(ax, bx) - std::min(ay, by);
        if (lowest > 0) {
            right += node.count;
        } else if (highest < 0) {
            left += node.count;
        } else if (node.second >= 0) {
            stack[sp++] = node.second;
            stack[sp++] = node.first;
            continue;
        } else {
            for (int32_t k = node.first; k < node.first + node.count; k++) {
                if (t.order[k] == a) {
                    right++;
                    continue;
                }
                switch (PlaceInChoice(p, t.leafEnds[k])) {
                case PLACE_CUT:
                    cuts++;
                    right++;
                    left++;
                    break;
                case PLACE_RIGHT:
                    right++;
                    break;
                case PLACE_LEFT:
                    left++;
                    break;
                }
            }
        }
        if (std::max(right - 1, left) + int64_t(splitFactor) * cuts > bound) return false;
    }
    *out = {right, left, cuts};
    return true;
}

void LowerTo(std::atomic<int64_t>& bound, int64_t value) {
    int64_t current = bound.load(std::memory_order_relaxed);
    while (value < current && !bound.compare_exchange_weak(current, value)) {
    }
}

int32_t TreeChoice(const FlatList& f, int16_t splitFactor) {
    static SegTree tree;
    static std::vector<int64_t> scores;
    BuildTree(tree, f);
    int32_t n = int32_t(f.segs.size());
    int32_t sf = splitFactor;
    int16_t best = 32767;
    int32_t choice = -1;
    // While the best score is near 32767 a wrapped 16-bit score could still win, so those
    // candidates are decided one by one, exactly as defined.
    int32_t a = 0;
    for (; a < n && best > 32765 - sf; a++) {
        Counts c;
        CountCandidate(tree, f, a, sf, std::numeric_limits<int64_t>::max(), &c);
        int64_t score = FinalScore(c, a == n - 1, sf);
        if (score <= 32767) {
            if (c.right > 0 && c.left > 0 && score < best) {
                best = int16_t(score);
                choice = a;
            }
        } else if (LiteralCandidate(f, a, splitFactor, &best)) {
            choice = a;
        }
    }
    if (a >= n) return choice;
    // From here on a candidate wins exactly when its full score is below the best so far (its
    // partial score passes the best before the 16-bit score can wrap), so the result is the
    // earliest candidate with the lowest score below `best`.
    int32_t first = a;
    scores.assign(n, std::numeric_limits<int64_t>::max());
    std::atomic<int64_t> bound(best - 1);
    auto countRange = [&](int32_t begin, int32_t end) {
        for (int32_t i = first + begin; i < first + end; i++) {
            Counts c;
            if (!CountCandidate(tree, f, i, sf, bound.load(std::memory_order_relaxed), &c))
                continue;
            if (c.right == 0 || c.left == 0) continue;
            int64_t score = FinalScore(c, i == n - 1, sf);
            scores[i] = score;
            LowerTo(bound, score);
        }
    };
    if (n >= kParallelListLength)
        ParallelFor(n - first, 16, countRange);
    else
        countRange(0, n - first);
    int64_t lowest = best;
    for (int32_t i = first; i < n; i++) {
        if (scores[i] < lowest) {
            lowest = scores[i];
            choice = i;
        }
    }
    return choice;
}

} // namespace

Seg* ChoosePartition(Seg* segs) {
    static FlatList flat;
    Flatten(segs, &flat);
    int32_t n = int32_t(flat.segs.size());
    int16_t splitFactor = settings.splitfactor;
    bool treeExact = splitFactor >= 0 && splitFactor <= kMaxTreeSplitFactor && n <= 32767;
    int32_t choice = (n <= kLiteralListLength || !treeExact) ? LiteralChoice(flat, splitFactor)
                                                             : TreeChoice(flat, splitFactor);
    return choice < 0 ? nullptr : flat.segs[choice];
}
