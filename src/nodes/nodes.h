// The BSP node builder: segs, sub-sectors and the node tree of a level.
#pragma once
#include <cstdint>
#include <vector>

#include "level/objects.h"

struct Seg {
    Seg* next;
    int16_t start;
    int16_t end;
    uint16_t angle;
    int16_t lineDef;
    uint16_t direction;
    int16_t offset;
};

struct SSector {
    SSector* next;
    uint16_t segCount;
    uint16_t firstSeg;
};

struct BoundingBox {
    int16_t minY;
    int16_t maxY;
    int16_t minX;
    int16_t maxX;
};

struct Node {
    int16_t x, y;
    int16_t dx, dy;
    BoundingBox rightBox;
    BoundingBox leftBox;
    uint16_t rightChild;
    uint16_t leftChild;
    Node* rightNode;
    Node* leftNode;
    uint16_t number;
};

// What the builder makes of a seg list: the records of the SEGS, SSECTORS and NODES lumps and
// the Vertexes its cuts add, numbered after the level's. The level itself is not touched.
struct NodeBuild {
    int16_t made = 0; // 1: a tree of nodes; 0: no node (one sub-sector, or no seg); -1: refused
    uint16_t rootChild = 0; // without nodes: 0x8000 plus the sub-sector's number
    std::vector<Seg> segs;  // in output order (links unused)
    std::vector<SSector> ssectors;
    std::vector<Node> nodes;      // in number order, each after its subtrees: the root is the last
    std::vector<Vertex> vertexes; // the cut Vertexes, numbered from the level's count on
    char refusal[96] = "";        // why the level cannot be built
};

// Builds the BSP tree of the seg list (entries linked by `next`, left as they are) over the
// level's Vertexes. A level whose build would not end in the 16-bit arithmetic (a partition
// leaving a side empty where the differences wrap, or more than 32767 Vertexes) is refused.
NodeBuild CreateNodes(const Vertex* vertexes, int16_t vertexCount, const Seg* segs,
                      int16_t splitFactor);
// The partition seg of the list over these Vertexes, or null when it has none.
Seg* ChoosePartition(const Vertex* vertexes, Seg* segs, int16_t splitFactor);
// 1 and the point where the partition cuts the seg, else 0.
int16_t FindSplitPoint(const Vertex* vertexes, const Seg* partition, const Seg* seg, int16_t* x,
                       int16_t* y);
void AppendSeg(Seg* seg, Seg** head, Seg** tail);
// Shows one of the running counts (OT_VERTEXES, OT_SIDEDEFS or OT_SSECTORS) with these totals.
void ShowBuildCounters(ObjectType kind, int16_t vertexes, int16_t segs, int16_t ssectors);
