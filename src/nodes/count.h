// One candidate's count against a seg list: what the tree walk and the counting kernel share,
// and the kernel's versions, one for each instruction set.
#pragma once
#include <cstdint>
#include <vector>

#include "nodes/classify.h"
#include "nodes/partition.h"
#include "nodes/score.h"
#include "nodes/seg_tree.h"

struct Counts {
    int32_t right, left, cuts;
};

// The score a one-candidate-at-a-time count ends with: when the candidate is the last entry, the
// last score was taken before the candidate's own count on the right.
inline int64_t FinalScore(const Counts& c, bool candidateIsLast, int32_t splitFactor) {
    return CandidateScore(c.right - (candidateIsLast ? 1 : 0), c.left, c.cuts, splitFactor);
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

inline LineGroup GroupOfOne(const FlatList& f, int32_t a) {
    return {&f.ends[size_t(a)], 1, nullptr};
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
// less the charge for the cuts so far: then its score (score.h) exceeds the bound. The sides end
// with total + cuts of other segs between them (the candidate and each seg once, each cut seg
// twice), so the larger one holds at least half of those. Sets the limit for the cuts so far; true
// when that half already exceeds it.
inline bool CutsChanged(CandidateCount& c) {
    c.limit = c.bound - int64_t(c.splitFactor) * c.cuts;
    return (c.total - 1 + c.cuts - c.diagonal) / 2 > c.limit;
}

// Sets up the count of candidate a (the first of group g). False when it is given up at once.
inline bool StartCount(CandidateCount& c, const FlatList& f, int32_t a, const LineGroup& group,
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

struct ChoiceWork;

// The counting kernel (count_kernel.h), built once for each instruction set.
// Adds the segs of leaf `node` to the count. False when the candidate is given up.
using CountLeafFunction = bool(const SegTree& t, const TreeNode& node, CandidateCount& c);
struct CountKernel {
    CountLeafFunction* countLeaf;
    // Counts and records the candidates begin..end-1 of a list that is one leaf (whose
    // candidates are not grouped), each candidate's count inline.
    void (*countOneLeafRange)(ChoiceWork& w, int32_t begin, int32_t end);
};
extern const CountKernel plainKernel; // any processor
extern const CountKernel avx2Kernel;  // x86 processors with AVX2; plainKernel elsewhere

// The fastest version this processor runs, chosen when the program starts.
extern const CountKernel* const countKernel;

// Counts the whole list against candidate a (the first of group g) through the box tree. False
// when it was abandoned because even its partial counts score above `bound`.
bool CountCandidate(const SegTree& t, const FlatList& f, int32_t a, const LineGroup& group,
                    int32_t splitFactor, int64_t bound, Counts* out);
