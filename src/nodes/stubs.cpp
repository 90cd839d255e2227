// Placeholders until the node builder lands.
#include "nodes/nodes.h"

// No tree is made: the caller gets a null node, return value 0 and child 0x8000, which in the
// NODES format marks sub-sector 0.
int16_t CreateNodes(Node** nodeOut, uint16_t* childOut, Seg*) {
    *nodeOut = nullptr;
    *childOut = 0x8000;
    return 0;
}
Seg* ChoosePartition(Seg*) { return nullptr; }
int16_t FindSplitPoint(const Seg*, const Seg*, int16_t*, int16_t*) { return 0; }
void SegListBounds(const Seg*, BoundingBox*) {}
uint16_t MakeSubSector(Seg*) { return 0; }
void AppendSeg(Seg*, Seg**, Seg**) {}
void ShowBuildCounters(ObjectType) {}
