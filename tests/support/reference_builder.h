// The literal node builder, blockmap and reject table: the reference the program is checked
// against.
#pragma once
#include <string>

#include "nodes/nodes.h"

// The play data lumps of a level as a save with rebuild writes them.
struct PlayLumps {
    std::string vertexes, segs, ssectors, nodes, reject, blockmap;
};

// Builds the lumps from the level in `level`, which is left unchanged, with
// settings.splitfactor: every candidate against every other seg in list order, recursion,
// and every LineDef tested in every block.
PlayLumps ReferencePlayLumps();

// The BLOCKMAP lump as defined, from the level's bounds, LineDefs and Vertexes.
std::string ReferenceBlockmap();

// The partition choice exactly as defined, walking the list for each candidate.
Seg* ReferenceChoosePartition(Seg* segs);

// The input seg list a save builds from the level's LineDefs (freed with FreeSegList).
Seg* LevelSegList();
void FreeSegList(Seg* segs);
