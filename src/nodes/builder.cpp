// The BSP builder: splits seg lists at their partition lines until each is a sub-sector.
#include <cstdio>
#include <vector>

#include "level/level.h"
#include "nodes/classify.h"
#include "nodes/nodes.h"
#include "nodes/plan.h"
#include "objects/objects.h"
#include "shell/fatal.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "ui/graphics.h"

namespace {

SegEnds EndsOf(const Seg* s) {
    const Vertex& a = level.vertexes[s->start];
    const Vertex& b = level.vertexes[s->end];
    return {a.x, a.y, b.x, b.y};
}

PartitionLine LineOf(const Seg* s) {
    SegEnds e = EndsOf(s);
    return MakePartitionLine(e.startX, e.startY, e.endX, e.endY);
}

// Cuts s at (x, y): s keeps the part at its start, the returned seg is the rest.
Seg* CutSeg(Seg* s, int16_t x, int16_t y) {
    const Vertex start = level.vertexes[s->start];
    AddObject(OT_VERTEXES, -2, x, y);
    int16_t v = int16_t(level.vertexCount - 1);
    Seg* rest = static_cast<Seg*>(MemAlloc(sizeof(Seg)));
    rest->next = nullptr;
    rest->start = v;
    rest->end = s->end;
    rest->angle = s->angle;
    rest->lineDef = s->lineDef;
    rest->direction = s->direction;
    rest->offset = int16_t(s->offset + LengthOfVector(int16_t(x - start.x), int16_t(y - start.y)));
    s->end = v;
    return rest;
}

// Sends every seg of the list to the right or left list, cutting those that cross the line.
void SplitList(Seg* list, const Seg* partition, Seg** right, Seg** left) {
    PartitionLine p = LineOf(partition);
    Seg *rightTail = nullptr, *leftTail = nullptr;
    *right = *left = nullptr;
    for (Seg* s = list; s;) {
        Seg* next = s->next;
        SegEnds e = EndsOf(s);
        int startSide = SideOfPoint<true>(p, e.startX, e.startY);
        int endSide = SideOfPoint<true>(p, e.endX, e.endY);
        bool toRight = WholePlace(p, e, startSide, endSide) == PLACE_RIGHT;
        int16_t x, y;
        bool cut = startSide * endSide < 0 && SplitPointOf(p, e, &x, &y);
        if (toRight)
            AppendSeg(s, right, &rightTail);
        else
            AppendSeg(s, left, &leftTail);
        if (cut) {
            Seg* rest = CutSeg(s, x, y);
            if (toRight)
                AppendSeg(rest, left, &leftTail);
            else
                AppendSeg(rest, right, &rightTail);
            ShowBuildCounters(OT_VERTEXES);
        }
        s = next;
    }
}

void FreeSegs(Seg* list) {
    while (list) {
        Seg* next = list->next;
        MemFree(list);
        list = next;
    }
}

} // namespace

char nodesRefusal[96];

void AppendSeg(Seg* seg, Seg** head, Seg** tail) {
    if (*head)
        (*tail)->next = seg;
    else
        *head = seg;
    *tail = seg;
    seg->next = nullptr;
}

int16_t FindSplitPoint(const Seg* partition, const Seg* seg, int16_t* x, int16_t* y) {
    return SplitPointOf(LineOf(partition), EndsOf(seg), x, y) ? 1 : 0;
}

void SegListBounds(const Seg* segs, BoundingBox* box) {
    box->minX = box->minY = 32767;
    box->maxX = box->maxY = -32767;
    auto widen = [box](const Vertex& v) {
        if (v.x < box->minX) box->minX = v.x;
        if (v.y < box->minY) box->minY = v.y;
        if (v.x > box->maxX) box->maxX = v.x;
        if (v.y > box->maxY) box->maxY = v.y;
    };
    for (const Seg* s = segs; s; s = s->next) {
        widen(level.vertexes[s->start]);
        widen(level.vertexes[s->end]);
    }
}

uint16_t MakeSubSector(Seg* segs) {
    level.ssectorCount++;
    SSector* sub = static_cast<SSector*>(MemAlloc(sizeof(SSector)));
    sub->next = nullptr;
    sub->firstSeg = uint16_t(level.segCount);
    if (level.builtSSectors)
        level.lastBuiltSSector->next = sub;
    else
        level.builtSSectors = sub;
    level.lastBuiltSSector = sub;
    if (segs) {
        if (level.builtSegs)
            level.lastBuiltSeg->next = segs;
        else
            level.builtSegs = segs;
        for (Seg* s = segs; s; s = s->next) {
            level.segCount++;
            level.lastBuiltSeg = s;
        }
    }
    sub->segCount = uint16_t(uint16_t(level.segCount) - sub->firstSeg);
    ShowBuildCounters(OT_SSECTORS);
    return uint16_t(level.ssectorCount - 1);
}

namespace {

// Where a list's precomputed choice is kept: node `node` of `part`, or none.
struct PlanPlace {
    const std::vector<PlanNode>* part = nullptr;
    int32_t node = -1;
};

PlanPlace PlaceOfLink(const BuildPlan& plan, const PlanPlace& parent, int32_t link) {
    if (!parent.part) return {};
    if (link >= 0) return {parent.part, link};
    if (link <= -2) return {&plan.parts[size_t(-2 - link)], 0};
    return {};
}

// The planned partition of the list; should the list not be the one planned (it always is),
// the choice is made here and the plan is left for this subtree.
Seg* PlannedPartition(Seg* list, PlanPlace* place) {
    if (place->part) {
        const PlanNode& planned = (*place->part)[size_t(place->node)];
        Seg* chosen = nullptr;
        int32_t length = 0;
        for (Seg* s = list; s; s = s->next, length++)
            if (length == planned.choice) chosen = s;
        if (length == planned.length) return chosen;
        *place = {};
    }
    return ChoosePartition(list);
}

} // namespace

// The recursion of the definition (right subtree first, then the left one) run on an explicit
// stack, so that deep trees cannot overflow the machine stack. The partitions are planned first,
// on the worker threads; the build itself then runs in the defined order.
int16_t CreateNodes(Node** nodeOut, uint16_t* childOut, Seg* segs) {
    struct Pending {
        Seg* list;
        Node** nodeOut;
        uint16_t* childOut;
        PlanPlace place;
    };
    *nodeOut = nullptr;
    *childOut = 0x8000;
    nodesRefusal[0] = '\0';
    if (!segs) return 0; // nothing to divide: no node and no sub-sector
    FlatList flat;
    for (Seg* s = segs; s; s = s->next)
        flat.ends.push_back(EndsOf(s));
    CompleteFlatList(&flat);
    const BuildPlan plan =
        PlanBuild(std::move(flat), settings.splitfactor, 32767 - int32_t(level.vertexCount));
    if (plan.failure != PLAN_OK) {
        snprintf(nodesRefusal, sizeof nodesRefusal, "%s",
                 plan.failure == PLAN_SIDE_EMPTY
                     ? "the nodes cannot be built: the level is more than 32767 units across"
                     : "the nodes cannot be built: the cuts need more than 32767 Vertexes");
        FreeSegs(segs);
        return -1;
    }
    std::vector<Pending> pending{{segs, nodeOut, childOut, {&plan.parts[0], 0}}};
    while (!pending.empty()) {
        Pending job = pending.back();
        pending.pop_back();
        Seg* partition = PlannedPartition(job.list, &job.place);
        if (!partition) {
            *job.nodeOut = nullptr;
            *job.childOut = uint16_t(0x8000 | MakeSubSector(job.list));
            continue;
        }
        Node* node = static_cast<Node*>(MemAlloc(sizeof(Node)));
        const Vertex& start = level.vertexes[partition->start];
        const Vertex& end = level.vertexes[partition->end];
        node->x = start.x;
        node->y = start.y;
        node->dx = int16_t(end.x - start.x);
        node->dy = int16_t(end.y - start.y);
        node->rightChild = node->leftChild = 0;
        node->rightNode = node->leftNode = nullptr;
        node->number = 0;
        Seg *right, *left;
        SplitList(job.list, partition, &right, &left);
        if (!right || !left) FatalError("could not split the Segs list (this is a BUG!)");
        SegListBounds(right, &node->rightBox);
        SegListBounds(left, &node->leftBox);
        *job.nodeOut = node;
        *job.childOut = 0;
        const PlanNode* planned =
            job.place.part ? &(*job.place.part)[size_t(job.place.node)] : nullptr;
        pending.push_back({left, &node->leftNode, &node->leftChild,
                           planned ? PlaceOfLink(plan, job.place, planned->left) : PlanPlace{}});
        pending.push_back({right, &node->rightNode, &node->rightChild,
                           planned ? PlaceOfLink(plan, job.place, planned->right) : PlanPlace{}});
    }
    return *nodeOut ? 1 : 0;
}
