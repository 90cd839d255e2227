// Builder fixtures: levels made of loose segs, and the builder's results read back as records.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "nodes/nodes.h"

// The end points of a one-sided LineDef standing alone, which gives one seg.
struct LooseLineDef {
    int16_t x1, y1, x2, y2;
};

// Sets up `level` with two fresh Vertexes and one one-sided LineDef per seg, in order.
void SetUpLooseSegs(const std::vector<LooseLineDef>& segs);

using NodeRecord = std::array<uint16_t, 14>; // as in the NODES lump

struct BuildResult {
    int16_t returned = 0;
    uint16_t child = 0;
    std::vector<Seg> segs; // builtSegs in order (links cleared)
    std::vector<SSector> ssectors;
    std::vector<NodeRecord> nodes; // WriteNodeTree's output
    std::vector<Vertex> vertexes;  // the level's Vertexes and then the builder's
};

// Runs CreateNodes on the save's seg list for the level and writes the tree as the save does;
// `level` is left as it was.
BuildResult BuildLevelNodes();

// Index of the first built seg of that LineDef and start Vertex, or -1.
int FindSeg(const BuildResult& r, int16_t lineDef, int16_t start);

// The eleven entries of a one-level save, by name, from a WAD file's bytes.
struct SavedEntry {
    std::string name;
    int32_t start = 0;
    std::string data;
};
std::vector<SavedEntry> ReadWadEntries(const std::string& bytes);
