// The partition choice: the candidate with the lowest score, the earliest one on ties.
//
// The choice is defined by the candidate-by-candidate count with its early stop (the literal
// count below). Lists get the same result faster: the segs are grouped in a tree of bounding
// boxes (seg_tree.h), so that a box lying wholly on one side of a candidate is counted at once, a
// leaf's segs are placed several at a time (count_kernel.h), candidates on one line are counted
// together, candidates are counted on worker threads (schedule.cpp), and a candidate is
// abandoned as soon as it cannot beat the best score found so far.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "nodes/choice.h"
#include "nodes/classify.h"
#include "nodes/count.h"
#include "nodes/nodes.h"
#include "nodes/partition.h"
#include "nodes/score.h"
#include "nodes/seg_tree.h"

namespace {

// Above this the 16-bit score could wrap within one step, so only the literal count is exact.
constexpr int32_t kMaxTreeSplitFactor = 16000;

void FlattenSegs(const Vertex* vertexes, Seg* list, FlatList* f, std::vector<Seg*>* segs) {
    f->ends.clear();
    segs->clear();
    for (Seg* s = list; s; s = s->next) {
        const Vertex& a = vertexes[s->start];
        const Vertex& b = vertexes[s->end];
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
        score = int16_t(CandidateScore(right, left, cuts, splitFactor));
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

} // namespace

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

void CountRange(ChoiceWork& w, int32_t begin, int32_t end) {
    if (w.tree.nodes.empty()) {
        countKernel->countOneLeafRange(w, begin, end);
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

Seg* ChoosePartition(const Vertex* vertexes, Seg* segs, int16_t splitFactor) {
    FlatList flat;
    std::vector<Seg*> entries;
    FlattenSegs(vertexes, segs, &flat, &entries);
    int32_t choice = ChooseIndex(flat, splitFactor, true);
    return choice < 0 ? nullptr : entries[size_t(choice)];
}
