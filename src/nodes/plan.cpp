// Planning a build: big lists are split first, one at a time with their candidates shared out to
// the worker threads; then the remaining sub-lists are planned whole, one per worker.
#include "nodes/plan.h"

#include <algorithm>
#include <atomic>

#include "base/vector_maths.h"
#include "nodes/workers.h"

namespace {

// Lists shorter than this are not worth splitting before the sub-lists are shared out.
constexpr size_t kSplitFirstLength = 128;

struct Job {
    FlatList list;
    int32_t parentPart; // the part and node whose link this job fills; part -1: the root
    int32_t parentNode;
    bool right;
};

// What all parts of one plan share: the cuts still allowed and the first failure met.
struct PlanLimits {
    std::atomic<int32_t> cutsLeft;
    std::atomic<int32_t> failure{PLAN_OK};

    bool Failed() const { return failure.load(std::memory_order_relaxed) != PLAN_OK; }
    void Fail(PlanFailure why) {
        int32_t none = PLAN_OK;
        failure.compare_exchange_strong(none, why);
    }
};

int32_t& LinkOf(std::vector<PlanPart>& parts, const Job& job, int32_t& root) {
    if (job.parentPart < 0) return root;
    PlanNode& parent = parts[size_t(job.parentPart)].nodes[size_t(job.parentNode)];
    return job.right ? parent.right : parent.left;
}

} // namespace

BoundingBox BoundsOf(const FlatList& list) {
    BoundingBox box{32767, -32767, 32767, -32767};
    for (const SegEnds& e : list.ends) {
        box.minX = int16_t(std::min<int32_t>({box.minX, e.startX, e.endX}));
        box.maxX = int16_t(std::max<int32_t>({box.maxX, e.startX, e.endX}));
        box.minY = int16_t(std::min<int32_t>({box.minY, e.startY, e.endY}));
        box.maxY = int16_t(std::max<int32_t>({box.maxY, e.startY, e.endY}));
    }
    return box;
}

namespace {

// Records the job's list with its choice as a new node of part `partIndex`: a sub-sector keeps
// its segs, a node its cuts, and its two sub-lists join `jobs`, unless the split fails the plan.
// A parent in the same part gets its link; one elsewhere has it already.
void RecordAndSplit(Job& job, int32_t choice, PlanPart& part, int32_t partIndex,
                    std::vector<Job>& jobs, PlanLimits& limits) {
    int32_t index = int32_t(part.nodes.size());
    int32_t length = int32_t(job.list.ends.size());
    part.nodes.push_back({choice, -1, -1, 0, 0, BoundsOf(job.list), 0, 0, 0, 0});
    PlanNode& node = part.nodes.back(); // the split below adds cuts only, not nodes
    if (job.parentPart == partIndex) {
        PlanNode& parent = part.nodes[size_t(job.parentNode)];
        (job.right ? parent.right : parent.left) = index;
    }
    if (choice < 0) {
        node.first = int32_t(part.segs.size());
        node.count = length;
        part.segs.insert(part.segs.end(), job.list.segs.begin(), job.list.segs.end());
        return;
    }
    const PartitionLine& p = job.list.lines[size_t(choice)];
    node.x = int16_t(p.x);
    node.y = int16_t(p.y);
    node.dx = int16_t(p.dx);
    node.dy = int16_t(p.dy);
    Job right{{}, partIndex, index, true}, left{{}, partIndex, index, false};
    int32_t firstCut = int32_t(part.cuts.size());
    SplitFlatList(job.list, choice, &right.list, &left.list, partIndex, &part.cuts);
    node.first = firstCut;
    node.count = int32_t(part.cuts.size()) - firstCut;
    if (right.list.ends.empty() || left.list.ends.empty()) {
        limits.Fail(PLAN_SIDE_EMPTY);
        return;
    }
    int32_t cuts = int32_t(part.cuts.size()) - firstCut;
    if (cuts > 0 && limits.cutsLeft.fetch_sub(cuts, std::memory_order_relaxed) < cuts) {
        limits.Fail(PLAN_TOO_MANY_CUTS);
        return;
    }
    jobs.push_back(std::move(left));
    jobs.push_back(std::move(right));
}

// Plans the list and everything below it into part `partIndex`, on this thread only.
void PlanWhole(FlatList list, int16_t splitFactor, PlanPart& part, int32_t partIndex,
               PlanLimits& limits) {
    std::vector<Job> stack;
    stack.push_back({std::move(list), -1, 0, true});
    while (!stack.empty() && !limits.Failed()) {
        Job job = std::move(stack.back());
        stack.pop_back();
        int32_t choice = ChooseIndex(job.list, splitFactor, false);
        RecordAndSplit(job, choice, part, partIndex, stack, limits);
    }
}

} // namespace

void SplitFlatList(const FlatList& list, int32_t choice, FlatList* right, FlatList* left,
                   int32_t part, std::vector<Vertex>* cuts) {
    const PartitionLine& p = list.lines[size_t(choice)];
    for (FlatList* side : {right, left}) {
        side->ends.clear();
        side->segs.clear();
        // Room for every seg on either side, so that the lists never move while they grow.
        side->ends.reserve(list.ends.size() + 16);
        side->segs.reserve(list.ends.size() + 16);
    }
    for (size_t i = 0; i < list.ends.size(); i++) {
        const SegEnds& e = list.ends[i];
        int startSide = SideOfPoint<true>(p, e.startX, e.startY);
        int endSide = SideOfPoint<true>(p, e.endX, e.endY);
        bool toRight = WholePlace(p, e, startSide, endSide) == PLACE_RIGHT;
        FlatList* own = toRight ? right : left;
        FlatList* other = toRight ? left : right;
        int16_t x, y;
        if (startSide * endSide < 0 && SplitPointOf(p, e, &x, &y)) {
            own->ends.push_back({e.startX, e.startY, x, y});
            other->ends.push_back({x, y, e.endX, e.endY});
            // The part at the start keeps the seg; the rest starts at the cut, its offset grown
            // by the rounded length up to it.
            int32_t v = CutVertexRef(part, int32_t(cuts->size()));
            cuts->push_back({x, y});
            PlanSeg kept = list.segs[i], rest = list.segs[i];
            kept.end = v;
            rest.start = v;
            rest.offset =
                int16_t(rest.offset + LengthOfVector(int16_t(x - e.startX), int16_t(y - e.startY)));
            own->segs.push_back(kept);
            other->segs.push_back(rest);
        } else {
            own->ends.push_back(e);
            own->segs.push_back(list.segs[i]);
        }
    }
    CompleteFlatList(right);
    CompleteFlatList(left);
}

BuildPlan PlanBuild(FlatList list, int16_t splitFactor, int32_t cutRoom) {
    PlanLimits limits;
    limits.cutsLeft = cutRoom;
    BuildPlan plan;
    plan.parts.resize(1); // part 0 stays empty
    const size_t wanted = size_t(WorkerCount()) * 8;
    std::vector<Job> jobs;
    jobs.push_back({std::move(list), -1, 0, true});
    // The big lists are split first, a round at a time: all big lists of a round have their
    // candidates counted together, until there are enough sub-lists to keep every worker busy.
    // Each list of a round is the first node of a part of its own, so that they are split at
    // the same time.
    while (WorkerCount() > 1 && jobs.size() < wanted && !limits.Failed()) {
        std::vector<Job> round, rest;
        for (Job& job : jobs)
            (job.list.ends.size() >= kSplitFirstLength ? round : rest).push_back(std::move(job));
        jobs = std::move(rest);
        if (round.empty()) break;
        // A round of many lists keeps the workers busy a list each, without waiting for each
        // other between the choices and the splits.
        const bool listEach = round.size() >= size_t(2 * WorkerCount());
        std::vector<int32_t> choices(round.size(), -1);
        if (!listEach) {
            std::vector<const FlatList*> lists;
            for (const Job& job : round)
                lists.push_back(&job.list);
            choices = ChooseIndexes(lists, splitFactor);
        }
        const int32_t base = int32_t(plan.parts.size());
        plan.parts.resize(plan.parts.size() + round.size());
        std::vector<std::vector<Job>> made(round.size());
        for (size_t k = 0; k < round.size(); k++)
            LinkOf(plan.parts, round[k], plan.root) = -2 - (base + int32_t(k));
        ParallelFor(int32_t(round.size()), 1, [&](int32_t begin, int32_t end) {
            for (int32_t k = begin; k < end; k++) {
                if (listEach)
                    choices[size_t(k)] = ChooseIndex(round[size_t(k)].list, splitFactor, false);
                RecordAndSplit(round[size_t(k)], choices[size_t(k)], plan.parts[size_t(base + k)],
                               base + k, made[size_t(k)], limits);
            }
        });
        for (std::vector<Job>& m : made)
            for (Job& job : m)
                jobs.push_back(std::move(job));
    }
    if (limits.Failed()) {
        plan.failure = PlanFailure(limits.failure.load());
        return plan;
    }
    // The rest, biggest first so that the workers finish together.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.list.ends.size() > b.list.ends.size(); });
    const int32_t base = int32_t(plan.parts.size());
    plan.parts.resize(plan.parts.size() + jobs.size());
    for (size_t k = 0; k < jobs.size(); k++)
        LinkOf(plan.parts, jobs[k], plan.root) = -2 - (base + int32_t(k));
    ParallelFor(int32_t(jobs.size()), 1, [&](int32_t begin, int32_t end) {
        for (int32_t k = begin; k < end; k++)
            PlanWhole(std::move(jobs[size_t(k)].list), splitFactor, plan.parts[size_t(base + k)],
                      base + k, limits);
    });
    plan.failure = PlanFailure(limits.failure.load());
    return plan;
}
