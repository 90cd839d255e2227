// Planning a build: big lists are split first, one at a time with their candidates shared out to
// the worker threads; then the remaining sub-lists are planned whole, one per worker.
#include "nodes/plan.h"

#include <algorithm>
#include <atomic>

#include "nodes/workers.h"

namespace {

// Lists shorter than this are not worth splitting before the sub-lists are shared out.
constexpr size_t kSplitFirstLength = 128;

struct Job {
    FlatList list;
    int32_t parent; // node of part 0 whose link this job fills, -1 for the root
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

int32_t& LinkOf(std::vector<PlanNode>& nodes, const Job& job, int32_t& root) {
    if (job.parent < 0) return root;
    return job.right ? nodes[size_t(job.parent)].right : nodes[size_t(job.parent)].left;
}

// Records the job's list with its choice as a new node of `nodes`; its two sub-lists, if any,
// join `jobs`, unless the split fails the plan.
void RecordAndSplit(Job& job, int32_t choice, std::vector<PlanNode>& nodes, int32_t& root,
                    std::vector<Job>& jobs, PlanLimits& limits) {
    int32_t index = int32_t(nodes.size());
    int32_t length = int32_t(job.list.ends.size());
    nodes.push_back({choice, length, -1, -1});
    LinkOf(nodes, job, root) = index;
    if (choice < 0) return;
    Job right{{}, index, true}, left{{}, index, false};
    SplitFlatList(job.list, choice, &right.list, &left.list);
    if (right.list.ends.empty() || left.list.ends.empty()) {
        limits.Fail(PLAN_SIDE_EMPTY);
        return;
    }
    int32_t cuts = int32_t(right.list.ends.size() + left.list.ends.size()) - length;
    if (cuts > 0 && limits.cutsLeft.fetch_sub(cuts, std::memory_order_relaxed) < cuts) {
        limits.Fail(PLAN_TOO_MANY_CUTS);
        return;
    }
    jobs.push_back(std::move(left));
    jobs.push_back(std::move(right));
}

// Plans the list and everything below it into `nodes`, on this thread only.
void PlanWhole(FlatList list, int16_t splitFactor, std::vector<PlanNode>& nodes,
               PlanLimits& limits) {
    std::vector<Job> stack;
    stack.push_back({std::move(list), -1, true});
    int32_t root = -1;
    while (!stack.empty() && !limits.Failed()) {
        Job job = std::move(stack.back());
        stack.pop_back();
        RecordAndSplit(job, ChooseIndex(job.list, splitFactor, false), nodes, root, stack, limits);
    }
}

} // namespace

void SplitFlatList(const FlatList& list, int32_t choice, FlatList* right, FlatList* left) {
    const PartitionLine& p = list.lines[size_t(choice)];
    right->ends.clear();
    left->ends.clear();
    for (const SegEnds& e : list.ends) {
        int startSide = SideOfPoint<true>(p, e.startX, e.startY);
        int endSide = SideOfPoint<true>(p, e.endX, e.endY);
        bool toRight = WholePlace(p, e, startSide, endSide) == PLACE_RIGHT;
        FlatList* own = toRight ? right : left;
        FlatList* other = toRight ? left : right;
        int16_t x, y;
        if (startSide * endSide < 0 && SplitPointOf(p, e, &x, &y)) {
            own->ends.push_back({e.startX, e.startY, x, y});
            other->ends.push_back({x, y, e.endX, e.endY});
        } else {
            own->ends.push_back(e);
        }
    }
    CompleteFlatList(right);
    CompleteFlatList(left);
}

BuildPlan PlanBuild(FlatList list, int16_t splitFactor, int32_t cutRoom) {
    PlanLimits limits;
    limits.cutsLeft = cutRoom;
    std::vector<PlanNode> top;
    int32_t root = -1;
    const size_t wanted = size_t(WorkerCount()) * 8;
    std::vector<Job> jobs;
    jobs.push_back({std::move(list), -1, true});
    // The big lists are split first, a round at a time: all big lists of a round have their
    // candidates counted together, until there are enough sub-lists to keep every worker busy.
    while (WorkerCount() > 1 && jobs.size() < wanted && !limits.Failed()) {
        std::vector<Job> round, rest;
        for (Job& job : jobs)
            (job.list.ends.size() >= kSplitFirstLength ? round : rest).push_back(std::move(job));
        jobs = std::move(rest);
        if (round.empty()) break;
        std::vector<const FlatList*> lists;
        for (const Job& job : round)
            lists.push_back(&job.list);
        std::vector<int32_t> choices = ChooseIndexes(lists, splitFactor);
        for (size_t k = 0; k < round.size(); k++)
            RecordAndSplit(round[k], choices[k], top, root, jobs, limits);
    }
    // The rest, biggest first so that the workers finish together.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.list.ends.size() > b.list.ends.size(); });
    BuildPlan plan;
    if (limits.Failed()) {
        plan.failure = PlanFailure(limits.failure.load());
        return plan;
    }
    plan.parts.resize(jobs.size() + 1);
    for (size_t k = 0; k < jobs.size(); k++)
        LinkOf(top, jobs[k], root) = -2 - int32_t(k + 1);
    ParallelFor(int32_t(jobs.size()), 1, [&](int32_t begin, int32_t end) {
        for (int32_t k = begin; k < end; k++)
            PlanWhole(std::move(jobs[size_t(k)].list), splitFactor, plan.parts[size_t(k) + 1],
                      limits);
    });
    plan.failure = PlanFailure(limits.failure.load());
    if (plan.failure != PLAN_OK) return plan;
    // Part 0 starts the plan: the top nodes, or the part that holds the whole build.
    if (root <= -2)
        std::swap(plan.parts[0], plan.parts[size_t(-2 - root)]);
    else
        plan.parts[0] = std::move(top);
    return plan;
}
