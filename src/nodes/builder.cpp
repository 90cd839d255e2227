// The BSP builder: the plan of the whole build, read off depth first into the records
// of the SEGS, SSECTORS and NODES lumps and the cut Vertexes.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "nodes/classify.h"
#include "nodes/nodes.h"
#include "nodes/plan.h"

namespace {

SegEnds EndsOf(const Vertex* vertexes, const Seg* s) {
    const Vertex& a = vertexes[s->start];
    const Vertex& b = vertexes[s->end];
    return {a.x, a.y, b.x, b.y};
}

// The place of a link's list in the plan.
struct PlanPlace {
    int32_t part;
    int32_t node;
};

PlanPlace PlaceOfLink(int32_t part, int32_t link) {
    if (link <= -2) return {-2 - link, 0};
    return {part, link};
}

// Reads the output off the plan: sub-sectors depth first, the right side before the left; nodes
// numbered after their subtrees; cut Vertexes numbered each node's cuts before those of its
// subtrees, in the order that node made them.
void ReadOffPlan(const BuildPlan& plan, int16_t vertexCount, NodeBuild* out) {
    std::vector<std::vector<int16_t>> cutNumbers(plan.parts.size());
    for (size_t k = 0; k < plan.parts.size(); k++)
        cutNumbers[k].resize(plan.parts[k].cuts.size());
    auto number = [&](int32_t ref) {
        return ref >= 0 ? int16_t(ref)
                        : cutNumbers[size_t(PartOfCutRef(ref))][size_t(IndexOfCutRef(ref))];
    };
    struct Visit {
        PlanPlace at;
        int stage;
        uint16_t child[2]; // right, left, as the NODES record names them
    };
    std::vector<Visit> stack{{PlaceOfLink(0, plan.root), 0, {0, 0}}};
    uint16_t result = 0;
    while (!stack.empty()) {
        Visit& v = stack.back();
        const PlanPart& part = plan.parts[size_t(v.at.part)];
        const PlanNode& n = part.nodes[size_t(v.at.node)];
        uint16_t made;
        if (n.choice < 0) {
            SSector sub{nullptr, uint16_t(n.count), uint16_t(out->segs.size())};
            for (int32_t k = n.first; k < n.first + n.count; k++) {
                const PlanSeg& s = part.segs[size_t(k)];
                out->segs.push_back({nullptr, number(s.start), number(s.end), s.angle, s.lineDef,
                                     s.direction, s.offset});
            }
            out->ssectors.push_back(sub);
            made = uint16_t(0x8000 | uint16_t(out->ssectors.size() - 1));
        } else if (v.stage < 2) {
            if (v.stage == 0) {
                for (int32_t k = n.first; k < n.first + n.count; k++) {
                    cutNumbers[size_t(v.at.part)][size_t(k)] =
                        int16_t(vertexCount + int32_t(out->vertexes.size()));
                    out->vertexes.push_back(part.cuts[size_t(k)]);
                }
            }
            int32_t link = v.stage == 0 ? n.right : n.left;
            v.stage++;
            stack.push_back({PlaceOfLink(v.at.part, link), 0, {0, 0}});
            continue;
        } else {
            const PlanPart& rightPart = plan.parts[size_t(PlaceOfLink(v.at.part, n.right).part)];
            const PlanPart& leftPart = plan.parts[size_t(PlaceOfLink(v.at.part, n.left).part)];
            Node node{};
            node.x = n.x;
            node.y = n.y;
            node.dx = n.dx;
            node.dy = n.dy;
            node.rightBox = rightPart.nodes[size_t(PlaceOfLink(v.at.part, n.right).node)].box;
            node.leftBox = leftPart.nodes[size_t(PlaceOfLink(v.at.part, n.left).node)].box;
            node.rightChild = v.child[0];
            node.leftChild = v.child[1];
            node.number = uint16_t(out->nodes.size());
            out->nodes.push_back(node);
            made = node.number;
        }
        stack.pop_back();
        if (stack.empty())
            result = made;
        else
            stack.back().child[stack.back().stage - 1] = made;
    }
    // Links between the records, for whoever walks the tree.
    for (Node& node : out->nodes) {
        if (!(node.rightChild & 0x8000)) node.rightNode = &out->nodes[node.rightChild];
        if (!(node.leftChild & 0x8000)) node.leftNode = &out->nodes[node.leftChild];
    }
    out->made = out->nodes.empty() ? 0 : 1;
    out->rootChild = out->nodes.empty() ? result : 0;
}

const char kTooWide[] = "the nodes cannot be built: the level is more than 32767 units across";
const char kTooManyCuts[] = "the nodes cannot be built: the cuts need more than 32767 Vertexes";

[[gnu::format(printf, 1, 2)]] NodeBuild Refused(const char* format, ...) {
    NodeBuild out;
    out.made = -1;
    out.rootChild = 0x8000;
    va_list args;
    va_start(args, format);
    vsnprintf(out.refusal, sizeof out.refusal, format, args);
    va_end(args);
    return out;
}

// Across more than 32767 units the 16-bit side tests wrap and give wrong sides (the game's own
// tests too), and the planner could cut for a long time before a side came out empty; such a
// level is refused before any planning, whatever the thread count.
bool WiderThan32767(const FlatList& list) {
    const BoundingBox box = BoundsOf(list);
    return int32_t(box.maxX) - box.minX > 32767 || int32_t(box.maxY) - box.minY > 32767;
}

} // namespace

void AppendSeg(Seg* seg, Seg** head, Seg** tail) {
    if (*head)
        (*tail)->next = seg;
    else
        *head = seg;
    *tail = seg;
    seg->next = nullptr;
}

int16_t FindSplitPoint(const Vertex* vertexes, const Seg* partition, const Seg* seg, int16_t* x,
                       int16_t* y) {
    SegEnds p = EndsOf(vertexes, partition);
    return SplitPointOf(MakePartitionLine(p.startX, p.startY, p.endX, p.endY),
                        EndsOf(vertexes, seg), x, y)
               ? 1
               : 0;
}

NodeBuild CreateNodes(const Vertex* vertexes, int16_t vertexCount, const Seg* segs,
                      int16_t splitFactor) {
    NodeBuild out;
    out.rootChild = 0x8000;
    if (!segs) return out; // nothing to divide: no node and no sub-sector
    FlatList flat;
    for (const Seg* s = segs; s; s = s->next) {
        if (s->start < 0 || s->start >= vertexCount || s->end < 0 || s->end >= vertexCount)
            return Refused("LineDef #%d names a Vertex that is not there", int(s->lineDef));
        flat.ends.push_back(EndsOf(vertexes, s));
        flat.segs.push_back({s->start, s->end, s->angle, s->lineDef, s->direction, s->offset});
    }
    if (WiderThan32767(flat)) return Refused("%s", kTooWide);
    CompleteFlatList(&flat);
    const BuildPlan plan = PlanBuild(std::move(flat), splitFactor, 32767 - int32_t(vertexCount));
    if (plan.failure != PLAN_OK)
        return Refused("%s", plan.failure == PLAN_SIDE_EMPTY ? kTooWide : kTooManyCuts);
    ReadOffPlan(plan, vertexCount, &out);
    return out;
}
