// The SideDefs of selected LineDefs: adding the missing ones, and listing them for editing.
#pragma once

#include "objects/selection.h"

// Every listed LineDef without a first SideDef gets a new one (AddObject's defaults).
void AddFirstSideDefs(SelectionList linedefs);
// Every listed LineDef, in list order: without a first SideDef it gets one, as above; else,
// without a second one, it gets a second SideDef and becomes two-sided: flags 4, and both
// SideDefs' normal textures "-".
void AddSecondSideDefs(SelectionList linedefs);
// A new list of the first SideDefs of the listed LineDefs that have one; the head is the one of
// the last LineDef of the list.
SelectionList FirstSideDefsOf(SelectionList linedefs);
// The same with each LineDef's second SideDef, or its first when it has no second one.
SelectionList SecondSideDefsOf(SelectionList linedefs);
