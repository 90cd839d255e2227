// The choice for one list in three steps (prepare, count the candidates, finish), so that the
// scheduling (schedule.cpp) can share the counting out to the worker threads, for several lists
// at once.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "nodes/count.h"
#include "nodes/partition.h"
#include "nodes/seg_tree.h"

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

inline void LowerTo(std::atomic<int64_t>& bound, int64_t value) {
    int64_t current = bound.load(std::memory_order_relaxed);
    while (value < current && !bound.compare_exchange_weak(current, value)) {
    }
}

// Candidate m's score, when it has segs on both sides.
inline void RecordScore(ChoiceWork& w, int32_t m, const Counts& c) {
    if (c.right == 0 || c.left == 0) return;
    const int64_t score = FinalScore(c, m == int32_t(w.f->ends.size()) - 1, w.splitFactor);
    w.scores[size_t(m)] = score;
    LowerTo(w.bound, score);
}

// Builds the tree and decides the candidates that must be counted one by one; the rest, from
// w.first on, are left to CountRange.
void PrepareChoice(ChoiceWork& w, const FlatList& f, int16_t splitFactor);
// Counts the candidates begin..end-1 (all at or after w.first), each group of candidates on
// one line by its first member. Ranges may be counted at the same time on several threads.
void CountRange(ChoiceWork& w, int32_t begin, int32_t end);
// The index of the choice, or -1.
int32_t FinishChoice(const ChoiceWork& w);
