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

#include "base/settings.h"
#include "level/level.h"
#include "nodes/classify.h"
#include "nodes/nodes.h"
#include "nodes/partition.h"
#include "nodes/workers.h"

namespace {

// Lists up to this length are counted literally; the tree does not pay for itself below it.
constexpr int32_t kLiteralListLength = 48;
// Lists from this length on share their candidates out to the worker threads.
constexpr int32_t kParallelListLength = 256;
constexpr int32_t kLeafSize = 8;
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
    int32_t minX, minY, maxX, maxY;
    int32_t count;
    int32_t first;  // leaf: first seg in leaf order; inner: first child
    int32_t second; // leaf: -1; inner: second child
};

struct SegTree {
    std::vector<TreeNode> nodes;
    std::vector<int32_t> order;    // leaf order -> list index
    std::vector<int32_t> leafOf;   // list index -> leaf order
    std::vector<SegEnds> leafEnds; // the segs in leaf order
    std::vector<int64_t> keys;
};

int32_t BuildNode(SegTree& t, const FlatList& f, int32_t begin, int32_t end, int depth) {
    int32_t index = int32_t(t.nodes.size());
    t.nodes.push_back({});
    constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
    TreeNode node{kHigh, kHigh, kLow, kLow, end - begin, begin, -1};
    if (end - begin > kLeafSize && depth < 40) {
        // Split at the median of the seg centres along the longer side of their spread; the
        // box is the union of the children's.
        int32_t cMinX = kHigh, cMinY = kHigh, cMaxX = kLow, cMaxY = kLow;
        for (int32_t k = begin; k < end; k++) {
            const SegEnds& s = f.ends[size_t(t.order[size_t(k)])];
            int32_t cx = s.startX + s.endX, cy = s.startY + s.endY;
            cMinX = std::min(cMinX, cx);
            cMaxX = std::max(cMaxX, cx);
            cMinY = std::min(cMinY, cy);
            cMaxY = std::max(cMaxY, cy);
        }
        bool alongX = cMaxX - cMinX >= cMaxY - cMinY;
        int32_t mid = begin + (end - begin) / 2;
        auto key = [&](int32_t i) {
            const SegEnds& s = f.ends[size_t(i)];
            return alongX ? s.startX + s.endX : s.startY + s.endY;
        };
        std::nth_element(t.order.begin() + begin, t.order.begin() + mid, t.order.begin() + end,
                         [&](int32_t a, int32_t b) { return key(a) < key(b); });
        node.first = BuildNode(t, f, begin, mid, depth + 1);
        node.second = BuildNode(t, f, mid, end, depth + 1);
        for (int32_t child : {node.first, node.second}) {
            const TreeNode& c = t.nodes[size_t(child)];
            node.minX = std::min(node.minX, c.minX);
            node.minY = std::min(node.minY, c.minY);
            node.maxX = std::max(node.maxX, c.maxX);
            node.maxY = std::max(node.maxY, c.maxY);
        }
    } else {
        for (int32_t k = begin; k < end; k++) {
            const SegEnds& s = f.ends[size_t(t.order[size_t(k)])];
            node.minX = std::min({node.minX, s.startX, s.endX});
            node.maxX = std::max({node.maxX, s.startX, s.endX});
            node.minY = std::min({node.minY, s.startY, s.endY});
            node.maxY = std::max({node.maxY, s.startY, s.endY});
        }
    }
    t.nodes[size_t(index)] = node;
    return index;
}

void BuildTree(SegTree& t, const FlatList& f) {
    int32_t n = int32_t(f.ends.size());
    t.nodes.clear();
    t.order.resize(n);
    for (int32_t i = 0; i < n; i++)
        t.order[i] = i;
    BuildNode(t, f, 0, n, 0);
    t.leafEnds.resize(n);
    t.leafOf.resize(n);
    for (int32_t k = 0; k < n; k++) {
        t.leafEnds[k] = f.ends[t.order[k]];
        t.leafOf[t.order[k]] = k;
    }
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
    const PartitionLine& p = f.lines[size_t(a)];
    const int32_t diagonal = f.diagonal[size_t(a)];
    const int32_t total = int32_t(f.ends.size());
    int32_t right = 0, left = 0, cuts = diagonal;
    // The candidate is given up once a side (less the candidate itself) exceeds `limit`, the
    // bound less the charge for the cuts so far. The sides end with total + cuts of other segs
    // between them (the candidate and each seg once, each cut seg twice), so the larger one
    // holds at least half of those.
    int64_t limit = 0;
    auto cutsChanged = [&] {
        limit = bound - int64_t(splitFactor) * cuts;
        return (total - 1 + cuts - diagonal) / 2 > limit;
    };
    if (cutsChanged()) return false;
    // Breadth first: the big boxes near the top, which often lie wholly on one side, are
    // counted before any leaf, so a poor candidate is given up early.
    // Each box enters the queue at most once.
    thread_local std::vector<int32_t> ownQueue;
    if (ownQueue.size() < t.nodes.size()) ownQueue.resize(t.nodes.size());
    int32_t* queue = ownQueue.data();
    size_t queued = 0;
    queue[queued++] = 0;
    const int32_t pdx = p.dx, pdy = p.dy;
    // The side of a point is the sign of pdy*(x-px) - pdx*(y-py), linear in x and y, so one
    // corner of a box decides whether all of it lies right (the one where pdy*(x-px) is least
    // and pdx*(y-py) greatest), the opposite corner whether all of it lies left. Each product
    // fits 32 bits.
    const int rightX = pdy >= 0 ? 0 : 2, rightY = pdx >= 0 ? 3 : 1;
    const int leftX = 2 - rightX, leftY = 4 - rightY;
    const int32_t candidateAt = t.leafOf[size_t(a)];
    for (size_t head = 0; head < queued; head++) {
        const TreeNode& node = t.nodes[size_t(queue[head])];
        const int32_t box[4] = {node.minX, node.minY, node.maxX, node.maxY};
        if (pdy * (box[rightX] - p.x) > pdx * (box[rightY] - p.y)) {
            right += node.count;
        } else if (pdy * (box[leftX] - p.x) < pdx * (box[leftY] - p.y)) {
            left += node.count;
        } else if (node.second >= 0) {
            queue[queued++] = node.first;
            queue[queued++] = node.second;
            continue;
        } else {
            int32_t cutsBefore = cuts;
            for (int32_t k = node.first; k < node.first + node.count; k++) {
                if (k == candidateAt) {
                    right++;
                    continue;
                }
                switch (PlaceInChoice(p, t.leafEnds[size_t(k)])) {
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
            if (cuts != cutsBefore && cutsChanged()) return false;
        }
        if (right - 1 > limit || left > limit) return false;
    }
    *out = {right, left, cuts};
    return true;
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
};

bool UsesTree(const FlatList& f, int16_t splitFactor) {
    int32_t n = int32_t(f.ends.size());
    return n > kLiteralListLength && splitFactor >= 0 && splitFactor <= kMaxTreeSplitFactor &&
           n <= 32767;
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
        CountCandidate(w.tree, f, a, sf, std::numeric_limits<int64_t>::max(), &c);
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
    // A few candidates spread over the list give a bound close to the best score early, so
    // that most candidates can be abandoned after a few boxes.
    const int32_t samples = std::min<int32_t>(16, n - a);
    for (int32_t k = 0; k < samples; k++) {
        int32_t i = a + int32_t(int64_t(n - a) * (2 * k + 1) / (2 * samples));
        Counts c;
        if (HasNoLength(f.lines[size_t(i)]) ||
            !CountCandidate(w.tree, f, i, sf, w.bound.load(), &c) || c.right == 0 || c.left == 0)
            continue;
        w.bound = std::min(w.bound.load(), FinalScore(c, i == n - 1, sf));
    }
}

// Counts the candidates begin..end-1 (all at or after w.first).
void CountRange(ChoiceWork& w, int32_t begin, int32_t end) {
    const FlatList& f = *w.f;
    int32_t n = int32_t(f.ends.size());
    for (int32_t i = begin; i < end; i++) {
        Counts c;
        if (HasNoLength(f.lines[size_t(i)])) continue;
        if (!CountCandidate(w.tree, f, i, w.splitFactor, w.bound.load(std::memory_order_relaxed),
                            &c))
            continue;
        if (c.right == 0 || c.left == 0) continue;
        int64_t score = FinalScore(c, i == n - 1, w.splitFactor);
        w.scores[size_t(i)] = score;
        LowerTo(w.bound, score);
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
