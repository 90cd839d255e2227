// The work scheduling of the partition choice: a list's candidates, or those of several lists
// together, shared out to the worker threads in pieces.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "nodes/choice.h"
#include "nodes/partition.h"
#include "nodes/workers.h"

namespace {

// Lists from this length on share their candidates out to the worker threads.
constexpr int32_t kParallelListLength = 256;

} // namespace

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
