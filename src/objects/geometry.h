// Structural operations on Vertexes, LineDefs and Sectors.
#pragma once
#include <cstdint>

#include "objects/selection.h"

void ReverseLineDefs(SelectionList list, bool swapVertexes);
void DissolveVertexes(SelectionList list);
void FuseVertexes(SelectionList* list);
int16_t CheckMovedVertexes(SelectionList* list);
void HalveLineDefs(SelectionList list);
void DivideSector(int16_t a, int16_t b);
void DivideSectorAtLineDefs(int16_t a, int16_t b);
void FuseSectors(SelectionList* list);
void DissolveLineDefs(SelectionList* list);
