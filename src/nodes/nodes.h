// The BSP node builder: segs, sub-sectors and the node tree of a level.
#pragma once
#include <cstdint>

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

// 1: a node was made; 0: the list became a sub-sector; -1: the level cannot be built (the
// entries are freed, nothing is made and `nodesRefusal` says why).
int16_t CreateNodes(Node** nodeOut, uint16_t* childOut, Seg* segs);
extern char nodesRefusal[96];
Seg* ChoosePartition(Seg* segs);
int16_t FindSplitPoint(const Seg* partition, const Seg* seg, int16_t* x, int16_t* y);
void SegListBounds(const Seg* segs, BoundingBox* box);
uint16_t MakeSubSector(Seg* segs);
void AppendSeg(Seg* seg, Seg** head, Seg** tail);
void ShowBuildCounters(ObjectType kind);
