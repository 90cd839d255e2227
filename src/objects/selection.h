// Selection lists and the queries that find objects on the map.
#pragma once
#include <cstdint>
#include <vector>

#include "level/objects.h"

struct SelectionEntry {
    SelectionEntry* next;
    int16_t objnum;
};
using SelectionList = SelectionEntry*; // the owner holds the first entry; null when empty

int16_t InSelection(SelectionList list, int16_t number);
void SelectObject(SelectionList* list, int16_t number);
void UnSelectObject(SelectionList* list, int16_t number);
void ClearSelection(SelectionList* list);
// The number of entries.
int32_t SelectionLength(SelectionList list);

int16_t LastObjectNumber(ObjectType kind);
int16_t FindObjectInBox(ObjectType kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
SelectionList BoxSelection(ObjectType kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
int16_t LineDefTouchesBox(int16_t linedef, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
int16_t SectorFacingSide(int16_t linedef, int16_t side);
// SectorFacingSide of both sides of every LineDef, indexed by LineDef, for the checks that ask
// it of all of them at once.
void SectorsFacingEverySide(std::vector<int16_t>* first, std::vector<int16_t>* second);
void ObjectPosition(ObjectType kind, int16_t number, int16_t* x, int16_t* y);
int16_t FirstFreeTag();

// Related objects of a selection, as new lists (conversions.cpp). References outside the arrays
// count as none.
// The distinct Vertexes of the listed LineDefs (start, then end of each, from the front).
SelectionList VertexesOfLineDefs(SelectionList linedefs);
// Every LineDef with a first or second SideDef facing one of the listed Sectors, once each.
SelectionList LineDefsOfSectors(SelectionList sectors);
// The Sectors all of whose LineDefs are listed.
SelectionList SectorsEnclosedBy(SelectionList linedefs);
// The LineDefs both of whose Vertexes are listed.
SelectionList LineDefsBetween(SelectionList vertexes);
// The selection of `from` objects turned into the matching `to` objects, as Tab carries it from
// one editing mode to the next (Sectors to LineDefs, LineDefs to Vertexes or Sectors, Vertexes
// to LineDefs; empty for the other pairs). The list is consumed.
SelectionList ConvertSelection(SelectionList list, ObjectType from, ObjectType to);
