// The partition choice over a seg list held as plain coordinates, shared by the planner.
#pragma once
#include <cstdint>
#include <vector>

#include "nodes/classify.h"

// What a seg carries to the SEGS record besides its coordinates. Its Vertexes: >= 0 one of the
// level's, < 0 a cut made by the build (see plan.h).
struct PlanSeg {
    int32_t start, end;
    uint16_t angle;
    int16_t lineDef;
    uint16_t direction;
    int16_t offset;
};

// A seg list in list order: the ends of each seg and, derived from them, its line; and, when the
// list is to be built (not only chosen from), each seg's record.
struct FlatList {
    std::vector<SegEnds> ends;
    std::vector<PartitionLine> lines;
    std::vector<uint8_t> diagonal;
    std::vector<PlanSeg> segs;
};

// Fills `lines` and `diagonal` from `ends`.
void CompleteFlatList(FlatList* f);

// The index of the partition seg of the list, or -1 when it has none: the same choice as the
// candidate-by-candidate count. With `parallel`, big lists share their candidates
// out to the worker threads (not from inside a ParallelFor).
int32_t ChooseIndex(const FlatList& f, int16_t splitFactor, bool parallel);

// The choices for several lists at once, all their candidates shared out to the worker threads
// together (not from inside a ParallelFor).
std::vector<int32_t> ChooseIndexes(const std::vector<const FlatList*>& lists, int16_t splitFactor);
