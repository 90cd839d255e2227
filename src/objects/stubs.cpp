// Placeholders until the object operations land.
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/selection.h"

int16_t InSelection(SelectionList, int16_t) { return 0; }
void SelectObject(SelectionList*, int16_t) {}
void UnSelectObject(SelectionList*, int16_t) {}
void ClearSelection(SelectionList*) {}
int16_t LastObjectNumber(ObjectType) { return -1; }
int16_t FindObjectInBox(ObjectType, int16_t, int16_t, int16_t, int16_t) { return -1; }
SelectionList BoxSelection(ObjectType, int16_t, int16_t, int16_t, int16_t) { return nullptr; }
int16_t LineDefTouchesBox(int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t SectorFacingSide(int16_t, int16_t) { return -1; }
void ObjectPosition(ObjectType, int16_t, int16_t*, int16_t*) {}
int16_t FirstFreeTag() { return 1; }
void AddObject(ObjectType, int16_t, int16_t, int16_t) {}
void RemoveObject(ObjectType, int16_t) {}
void RemoveObjects(ObjectType, SelectionList*) {}
void DuplicateObjects(ObjectType, SelectionList) {}
int16_t MoveSelectionTo(ObjectType, SelectionList, int16_t, int16_t, int16_t) { return 0; }
void RotateScaleSelection(ObjectType, SelectionList, double, double) {}
void ReverseLineDefs(SelectionList, bool) {}
void DissolveVertexes(SelectionList) {}
void FuseVertexes(SelectionList*) {}
int16_t CheckMovedVertexes(SelectionList*) { return 0; }
void HalveLineDefs(SelectionList) {}
void DivideSector(int16_t, int16_t) {}
void DivideSectorAtLineDefs(int16_t, int16_t) {}
void FuseSectors(SelectionList*) {}
void DissolveLineDefs(SelectionList*) {}
