// Placeholders until the object operations land.
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/selection.h"

// The parameters have no names because the bodies ignore them: no list is walked, changed or
// freed.
void DuplicateObjects(ObjectType, SelectionList) {}
int16_t MoveSelectionTo(ObjectType, SelectionList, int16_t, int16_t, int16_t) {
    return 0;
}
void RotateScaleSelection(ObjectType, SelectionList, double, double) {}
void ReverseLineDefs(SelectionList, bool) {}
void DissolveVertexes(SelectionList) {}
void FuseVertexes(SelectionList*) {}
// The answer is 0, for nothing found, whatever the list holds, and the caller's list keeps its
// entries.
int16_t CheckMovedVertexes(SelectionList*) {
    return 0;
}
void HalveLineDefs(SelectionList) {}
void DivideSector(int16_t, int16_t) {}
void DivideSectorAtLineDefs(int16_t, int16_t) {}
void FuseSectors(SelectionList*) {}
void DissolveLineDefs(SelectionList*) {}
