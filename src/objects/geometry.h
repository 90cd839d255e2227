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

// The lowest-numbered LineDef joining the two Vertexes either way, or a new one from `from` to
// `to`; -1 when the level has no room for it.
int16_t LineDefBetween(int16_t from, int16_t to);
// The listed Vertexes (two or more, the last marked first) joined by LineDefs in the order they
// were marked; with `close` and three or more, the last is joined back to the first. The list
// then holds the LineDefs. Returns the last LineDef drawn, or -1 when refused (nothing changed).
int16_t DrawLineDefs(SelectionList* list, bool close);
// A new Sector on the listed LineDefs: each gets a SideDef facing it, as its first side or as the
// second side of a LineDef that had one. A LineDef without sides is turned around first when
// its first side would face away from the inside of the polygon they make, so that the Sector
// lies inside whichever way the polygon was drawn. The list then holds the Sector alone. Returns
// the Sector, or -1 when refused (a LineDef with two sides already, or no room; nothing changed).
int16_t BuildSector(SelectionList* list);

// What the last refusal of these operations told the user (its second line empty when it had
// one line), so that a caller or a test can tell which check refused.
struct Refusal {
    char line1[128];
    char line2[128];
};
extern Refusal lastRefusal;
