// The literal node builder: a direct reading of the definition, kept simple rather than fast.
#include "support/reference_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/settings.h"
#include "base/vector_maths.h"
#include "level/level.h"
#include "level/swap.h"
#include "nodes/score.h"
#include "objects/selection.h"
#include "ui/graphics.h"

namespace {

// Builds the play data of the level in `level` by plain recursion and exhaustive loops, as byte
// strings to compare with. ReferencePlayLumps copies the Vertexes, gets a seg list from
// LevelSegList and gives it to Create, which divides it by the partition from Choose until none is
// left and MakeSub records a sub-sector. Splitting adds Vertexes to the Builder and shortens segs
// in place, so the lumps are written only after the recursion ends. The functions that read
// `level` hold its object tables in memory first.
struct Builder {
    std::vector<Vertex> vertexes;
    std::vector<Seg*> output;                            // builtSegs in order
    std::vector<std::pair<uint16_t, uint16_t>> ssectors; // segCount, firstSeg
    int16_t segCount = 0;
};

// `right` and `left` are set only where the matching child value in `node` lacks bit 0x8000. Those
// child values stay 0 until WriteTree puts in the real numbers.
struct RefNode {
    Node node;
    RefNode* right = nullptr;
    RefNode* left = nullptr;
};

// Side of a point: the choice forms the differences in 32 bits, the split in 16 bits.
int Side(const std::vector<Vertex>& v, const Seg* p, int16_t x, int16_t y, bool split) {
    // Returns 1 for right of the partition, 0 for on its line and -1 for left. With p from (0,0)
    // to (0,64), the point (10,5) gives a = 640 and b = 0, so 1. The two widths differ only on far
    // points: x = 20000 against px = -20000 is 40000 in the choice but wraps to -25536 in the
    // split.
    int16_t px = v[p->start].x, py = v[p->start].y;
    int16_t pdx = int16_t(v[p->end].x - px), pdy = int16_t(v[p->end].y - py);
    int32_t ddx = split ? int32_t(int16_t(x - px)) : int32_t(x) - int32_t(px);
    int32_t ddy = split ? int32_t(int16_t(y - py)) : int32_t(y) - int32_t(py);
    // The products fit in 32 bits even at the extremes: 32768 * 65535 = 2147450880.
    int32_t a = int32_t(pdy) * ddx;
    int32_t b = int32_t(pdx) * ddy;
    return a > b ? 1 : (a == b ? 0 : -1);
}

// Intersects the endless lines through both segs. It returns 0, leaving the outputs untouched,
// when they are parallel or when the point lies within 7 units on both axes of an end of either
// seg. For p (0,0)-(0,64) and s (-20,10)-(20,10), d = 2560, c1 = 0 and c2 = 400, which gives x = 0
// and y = 25600 / 2560 = 10.
int FindSplit(const std::vector<Vertex>& v, const Seg* p, const Seg* s, int16_t* outX,
              int16_t* outY) {
    double x1 = v[p->start].x, y1 = v[p->start].y;
    double dx1 = int16_t(v[p->end].x - v[p->start].x), dy1 = int16_t(v[p->end].y - v[p->start].y);
    double x2 = v[s->start].x, y2 = v[s->start].y;
    double dx2 = int16_t(v[s->end].x - v[s->start].x), dy2 = int16_t(v[s->end].y - v[s->start].y);
    double d = dy1 * dx2 - dx1 * dy2;
    if (d == 0) return 0;
    double c1 = y1 * dx1 - x1 * dy1;
    double c2 = y2 * dx2 - x2 * dy2;
    // The cast drops the fraction towards zero, so 10.9 becomes 10 and -10.9 becomes -10.
    int16_t x = int16_t(int32_t((dx1 * c2 - dx2 * c1) / d));
    int16_t y = int16_t(int32_t((dy1 * c2 - dy2 * c1) / d));
    for (int16_t n : {p->start, p->end, s->start, s->end}) {
        if (v[n].x - 7 <= x && x <= v[n].x + 7 && v[n].y - 7 <= y && y <= v[n].y + 7) return 0;
    }
    *outX = x;
    *outY = y;
    return 1;
}

// The start decides, and the end counts only when the start is on the line. A seg lying wholly on
// the line goes right only if it points the same way as the partition: with one running east, a
// seg running west goes left.
bool GoesRight(const std::vector<Vertex>& v, const Seg* p, const Seg* s, int startSide,
               int endSide) {
    if (startSide > 0) return true;
    if (startSide == 0 && endSide > 0) return true;
    if (startSide == 0 && endSide == 0) {
        int16_t pdx = int16_t(v[p->end].x - v[p->start].x);
        int16_t pdy = int16_t(v[p->end].y - v[p->start].y);
        return ((v[s->end].x > v[s->start].x) == (pdx > 0)) &&
               ((v[s->end].y > v[s->start].y) == (pdy > 0));
    }
    return false;
}

// Returns null when no candidate leaves a seg on both sides, which is what ends the recursion in
// Create. The comparison with `best` is strict, so among equal scores the first in list order
// wins; the order of the list is therefore part of the result.
Seg* Choose(const std::vector<Vertex>& v, Seg* list) {
    int16_t best = 32767;
    Seg* choice = nullptr;
    for (Seg* a = list; a; a = a->next) {
        // A seg without length has no direction and is never a partition.
        if (v[a->end].x == v[a->start].x && v[a->end].y == v[a->start].y) continue;
        // A diagonal candidate starts with one cut already counted against it.
        int16_t cuts = (v[a->end].x != v[a->start].x && v[a->end].y != v[a->start].y) ? 1 : 0;
        int16_t right = 0, left = 0, score = 0;
        bool skipped = false;
        for (Seg* b = list; b; b = b->next) {
            // The candidate counts on its own right side, which is where GoesRight puts it in
            // Create.
            if (b == a) {
                right++;
                continue;
            }
            int startSide = Side(v, a, v[b->start].x, v[b->start].y, false);
            int endSide = Side(v, a, v[b->end].x, v[b->end].y, false);
            int16_t x, y;
            if (startSide != 0 && endSide != 0 && startSide != endSide &&
                FindSplit(v, a, b, &x, &y)) {
                cuts++;
                right++;
                left++;
            } else if (GoesRight(v, a, b, startSide, endSide)) {
                right++;
            } else {
                left++;
            }
            // The score is taken again after each seg, and the candidate is dropped at the first
            // running score above `best`, whatever the remaining segs would have added.
            score = int16_t(CandidateScore(right, left, cuts, settings.splitfactor));
            if (score > best) {
                skipped = true;
                break;
            }
        }
        if (!skipped && right > 0 && left > 0 && score < best) {
            best = score;
            choice = a;
        }
    }
    return choice;
}

// Clears s->next, so a caller walking another list must fetch the next seg beforehand.
void Append(Seg* s, Seg** head, Seg** tail) {
    if (*head)
        (*tail)->next = s;
    else
        *head = s;
    *tail = s;
    s->next = nullptr;
}

// Starts from an inverted box, which is also the result for an empty list.
BoundingBox Bounds(const std::vector<Vertex>& v, Seg* list) {
    BoundingBox b{32767, -32767, 32767, -32767};
    for (Seg* s = list; s; s = s->next) {
        for (int16_t n : {s->start, s->end}) {
            b.minX = std::min(b.minX, v[n].x);
            b.maxX = std::max(b.maxX, v[n].x);
            b.minY = std::min(b.minY, v[n].y);
            b.maxY = std::max(b.maxY, v[n].y);
        }
    }
    return b;
}

// Segs are appended in list order, so a sub-sector is one unbroken run of the output: three segs
// after ten earlier ones give the pair (3, 10).
uint16_t MakeSub(Builder& b, Seg* list) {
    uint16_t first = uint16_t(b.segCount);
    for (Seg* s = list; s; s = s->next) {
        b.output.push_back(s);
        b.segCount++;
    }
    b.ssectors.push_back({uint16_t(uint16_t(b.segCount) - first), first});
    return uint16_t(b.ssectors.size() - 1);
}

// Returns 1 and the node, or 0 and the child value of a sub-sector.
int Create(Builder& b, RefNode** nodeOut, uint16_t* childOut, Seg* list) {
    std::vector<Vertex>& v = b.vertexes;
    Seg* p = Choose(v, list);
    // With no partition the whole list becomes a sub-sector, marked by bit 0x8000 in the child
    // value: sub-sector 5 gives 0x8005.
    if (!p) {
        *nodeOut = nullptr;
        *childOut = uint16_t(0x8000 | MakeSub(b, list));
        return 0;
    }
    RefNode* node = new RefNode;
    node->node.x = v[p->start].x;
    node->node.y = v[p->start].y;
    node->node.dx = int16_t(v[p->end].x - v[p->start].x);
    node->node.dy = int16_t(v[p->end].y - v[p->start].y);
    Seg *rh = nullptr, *rt = nullptr, *lh = nullptr, *lt = nullptr;
    for (Seg* s = list; s;) {
        // Read before Append clears the link. The partition is in this list too, but both its ends
        // are at side 0, so it is never cut while the others are measured against it.
        Seg* next = s->next;
        int startSide = Side(v, p, v[s->start].x, v[s->start].y, true);
        int endSide = Side(v, p, v[s->end].x, v[s->end].y, true);
        bool right = GoesRight(v, p, s, startSide, endSide);
        Append(s, right ? &rh : &lh, right ? &rt : &lt);
        int16_t x, y;
        // The half at the start stays on the side already chosen and the rest goes to the other.
        // Against a partition (0,0)-(0,64), the seg (-20,10)-(20,10) starts left: (-20,10)-(0,10)
        // stays there and (0,10)-(20,10) goes right, its offset raised by the length of (20, 0).
        bool crosses = right ? (startSide > 0 && endSide < 0) : (startSide < 0 && endSide > 0);
        if (crosses && FindSplit(v, p, s, &x, &y)) {
            // Segs name Vertexes by number, so they stay valid when the vector grows and moves.
            v.push_back({x, y});
            int16_t n = int16_t(v.size() - 1);
            Seg* rest = new Seg;
            rest->start = n;
            rest->end = s->end;
            rest->angle = s->angle;
            rest->lineDef = s->lineDef;
            rest->direction = s->direction;
            rest->offset = int16_t(
                s->offset + LengthOfVector(int16_t(x - v[s->start].x), int16_t(y - v[s->start].y)));
            Append(rest, right ? &lh : &rh, right ? &lt : &rt);
            s->end = n;
        }
        s = next;
    }
    if (!rh || !lh) ADD_FAILURE() << "reference builder could not split a list";
    // The box is taken before Create, which relinks the segs of the list. The right side is built
    // completely before the left, and this order fixes the numbers of new Vertexes, segs and
    // sub-sectors.
    node->node.rightBox = Bounds(v, rh);
    Create(b, &node->right, &node->node.rightChild, rh);
    node->node.leftBox = Bounds(v, lh);
    Create(b, &node->left, &node->node.leftChild, lh);
    *nodeOut = node;
    *childOut = 0;
    return 1;
}

// Low byte first, keeping only 16 bits, so -1 and 0xFFFF write the same two bytes.
void Put16(std::string& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Writes the subtree in post-order and returns the number the node received.
uint16_t WriteTree(RefNode* n, std::string& out, uint16_t& count) {
    // A node is numbered after both its subtrees, right before left, so the root comes last: with
    // two child nodes, the right is 0, the left 1 and the root 2. Each node is freed once written,
    // so a tree can be written only once.
    if (!(n->node.rightChild & 0x8000)) n->node.rightChild = WriteTree(n->right, out, count);
    if (!(n->node.leftChild & 0x8000)) n->node.leftChild = WriteTree(n->left, out, count);
    const Node& d = n->node;
    for (int w :
         {int(d.x), int(d.y), int(d.dx), int(d.dy), int(d.rightBox.maxY), int(d.rightBox.minY),
          int(d.rightBox.minX), int(d.rightBox.maxX), int(d.leftBox.maxY), int(d.leftBox.minY),
          int(d.leftBox.minX), int(d.leftBox.maxX), int(d.rightChild), int(d.leftChild)})
        Put16(out, w);
    delete n;
    return count++;
}

} // namespace

std::string ReferenceBlockmap() {
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    // Divisions truncate towards zero. With minX = -100 and maxX = 300, x0 = -96 - 64 = -160 and
    // columns = 2 + 1 + 2 = 5, covering -160 to 479.
    int16_t x0 = int16_t(int16_t(level.minX / 8) * 8 - 64);
    int16_t y0 = int16_t(int16_t(level.minY / 8) * 8 - 64);
    int16_t columns = int16_t(level.maxX / 128 - x0 / 128 + 2);
    int16_t rows = int16_t(level.maxY / 128 - y0 / 128 + 2);
    std::string out;
    for (int w : {int(x0), int(y0), int(columns), int(rows)})
        Put16(out, w);
    std::vector<int> table(size_t(columns * rows));
    std::string lists;
    // Offsets count 16-bit words from the start of the lump: 5 columns and 3 rows put the first
    // list at word 19. Each list takes a 0, its LineDefs and 0xFFFF, and `next` must move with
    // every word written.
    int next = columns * rows + 4;
    for (int j = 0; j < rows; j++) {
        for (int i = 0; i < columns; i++) {
            table[size_t(j * columns + i)] = next;
            Put16(lists, 0);
            next++;
            for (int16_t l = 0; l < level.linedefCount; l++) {
                if (LineDefTouchesBox(l, int16_t(x0 + 128 * i), int16_t(y0 + 128 * j),
                                      int16_t(x0 + 128 * i + 127),
                                      int16_t(y0 + 128 * j + 127)) == 1) {
                    Put16(lists, l);
                    next++;
                }
            }
            Put16(lists, 0xFFFF);
            next++;
        }
    }
    for (int t : table)
        Put16(out, t);
    return out + lists;
}

Seg* ReferenceChoosePartition(Seg* segs) {
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    std::vector<Vertex> v(level.vertexes, level.vertexes + level.vertexCount);
    return Choose(v, segs);
}

Seg* LevelSegList() {
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    Seg *head = nullptr, *tail = nullptr;
    for (int16_t i = 0; i < level.linedefCount; i++) {
        const LineDef& l = level.linedefs[i];
        for (int side = 0; side < 2; side++) {
            // A side without a SideDef yields no seg. The second side runs from end to start
            // Vertex, so that its own side is on the right too.
            if ((side == 0 ? l.firstSideDef : l.secondSideDef) < 0) continue;
            Seg* s = new Seg{};
            s->start = side == 0 ? l.startVertex : l.endVertex;
            s->end = side == 0 ? l.endVertex : l.startVertex;
            const Vertex& a = level.vertexes[s->start];
            const Vertex& b = level.vertexes[s->end];
            s->angle = AngleOfVector(int16_t(b.x - a.x), int16_t(b.y - a.y));
            s->lineDef = i;
            s->direction = uint16_t(side);
            Append(s, &head, &tail);
        }
    }
    return head;
}

void FreeSegList(Seg* segs) {
    while (segs) {
        Seg* next = segs->next;
        delete segs;
        segs = next;
    }
}

PlayLumps ReferencePlayLumps() {
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    Builder b;
    b.vertexes.assign(level.vertexes, level.vertexes + level.vertexCount);
    // The save's bounds come from the Vertexes in memory before the build.
    int16_t minX = 32767, minY = 32767, maxX = -32767, maxY = -32767;
    for (const Vertex& v : b.vertexes) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    RefNode* root = nullptr;
    uint16_t child = 0;
    Seg* list = LevelSegList();
    // Create takes over the segs: they all reach b.output, including those made by splits, and are
    // deleted from there, so `list` must not be used afterwards. If nothing divides the list,
    // `root` stays null and the nodes lump is empty.
    if (list) Create(b, &root, &child, list);
    PlayLumps lumps;
    for (const Vertex& v : b.vertexes) {
        Put16(lumps.vertexes, v.x);
        Put16(lumps.vertexes, v.y);
    }
    for (Seg* s : b.output) {
        for (int w : {int(s->start), int(s->end), int(s->angle), int(s->lineDef), int(s->direction),
                      int(s->offset)})
            Put16(lumps.segs, w);
        delete s;
    }
    for (auto [count, first] : b.ssectors) {
        Put16(lumps.ssectors, count);
        Put16(lumps.ssectors, first);
    }
    uint16_t nodes = 0;
    if (root) WriteTree(root, lumps.nodes, nodes);
    int32_t sectors = level.sectorCount;
    // One zero bit per Sector pair, rounded up to whole bytes: 10 Sectors need 100 bits, so 13
    // bytes.
    lumps.reject.assign(size_t((sectors * sectors + 7) / 8), '\0');
    // ReferenceBlockmap takes its bounds from `level`, so the fresh ones are lent to it and the
    // old ones put back.
    int16_t saved[4] = {level.minX, level.maxX, level.minY, level.maxY};
    level.minX = minX;
    level.maxX = maxX;
    level.minY = minY;
    level.maxY = maxY;
    lumps.blockmap = ReferenceBlockmap();
    level.minX = saved[0];
    level.maxX = saved[1];
    level.minY = saved[2];
    level.maxY = saved[3];
    return lumps;
}
