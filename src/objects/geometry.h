// Structural operations on Vertexes, LineDefs and Sectors.
#pragma once
#include <cstdint>

#include "objects/selection.h"

void ReverseLineDefs(SelectionList list, bool swapVertexes);
void DissolveVertexes(SelectionList list);
void FuseVertexes(SelectionList* list);
int16_t CheckMovedVertexes(SelectionList* list);
// False when the new objects would not fit (the user was told; nothing changed).
bool HalveLineDefs(SelectionList list);
void DivideSector(int16_t a, int16_t b);
void DivideSectorAtLineDefs(int16_t a, int16_t b);
void FuseSectors(SelectionList* list);
void DissolveLineDefs(SelectionList* list);

// What the last refusal of these operations told the user (its second line empty when it had
// one line), so that a caller or a test can tell which check refused.
struct Refusal {
    char line1[128];
    char line2[128];
};
extern Refusal lastRefusal;
