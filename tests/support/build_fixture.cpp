// Builder fixtures: loose-seg levels and reading the builder's results back.
#include "support/build_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/settings.h"
#include "level/swap.h"
#include "save/save.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"

// Feeds hand-made levels of separate one-sided lines to the node builder and turns its results
// into plain records that tests can compare. Setting up fills the global level, and the build then
// takes its input from there, so a level must be set up first. Each pair of Vertexes is used by
// one LineDef only, while all LineDefs share SideDef 0. ReadWadEntries is independent of that path
// and works on the bytes of a WAD alone.
void SetUpLooseSegs(const std::vector<LooseLineDef>& segs) {
    FixtureLevel f;
    f.AddSector();
    f.sidedefs.push_back(FixtureSideDef(0));
    for (const LooseLineDef& s : segs) {
        int16_t v = int16_t(f.vertexes.size());
        f.AddVertex(s.x1, s.y1).AddVertex(s.x2, s.y2);
        f.linedefs.push_back({v, int16_t(v + 1), 1, 0, 0, 0, -1});
    }
    SetUpLevel(f);
}

BuildResult BuildLevelNodes() {
    BuildResult r;
    NodeBuild built = CreateNodesOf(TakeNodeBuildInput(), settings.splitfactor);
    r.returned = built.made;
    r.child = built.rootChild;
    r.segs = built.segs;
    r.ssectors = built.ssectors;
    int32_t written = 0;
    const std::string bytes = WrittenBy([&](WadWriter* out) {
        // Writing starts from the last node; the test for an empty list keeps back() off an empty
        // vector when no node was made.
        written = built.nodes.empty() ? 0 : WriteNodeTree(out, &built.nodes.back());
    });
    // A record is 14 words of 2 bytes, so 56 bytes give 2 nodes.
    r.nodes.resize(bytes.size() / 28);
    if (!r.nodes.empty()) memcpy(r.nodes.data(), bytes.data(), r.nodes.size() * 28);
    EXPECT_EQ(written, int32_t(r.nodes.size()));
    // The hold keeps the Vertex array in memory while it is copied.
    const KeepInMemory held({OT_VERTEXES});
    r.vertexes.assign(level.vertexes, level.vertexes + level.vertexCount);
    // The builder's Vertex k lands at index level.vertexCount + k.
    r.vertexes.insert(r.vertexes.end(), built.vertexes.begin(), built.vertexes.end());
    return r;
}

int FindSeg(const BuildResult& r, int16_t lineDef, int16_t start) {
    for (size_t i = 0; i < r.segs.size(); i++)
        if (r.segs[i].lineDef == lineDef && r.segs[i].start == start) return int(i);
    return -1;
}

namespace {
int32_t Le32At(const std::string& b, size_t at) {
    // Going from the highest byte down in unsigned arithmetic, 10 02 00 00 (hex) becomes 0x210, or
    // 528.
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--)
        v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return int32_t(v);
}
} // namespace

std::vector<SavedEntry> ReadWadEntries(const std::string& bytes) {
    std::vector<SavedEntry> entries;
    if (bytes.size() < 12) return entries;
    int32_t count = Le32At(bytes, 4), directory = Le32At(bytes, 8);
    for (int32_t i = 0; i < count; i++) {
        size_t at = size_t(directory) + size_t(i) * 16;
        // A directory cut short ends the list at its last whole 16-byte entry.
        if (at + 16 > bytes.size()) break;
        SavedEntry e;
        e.start = Le32At(bytes, at);
        int32_t size = Le32At(bytes, at + 4);
        e.name = std::string(bytes.data() + at + 8, strnlen(bytes.data() + at + 8, 8));
        e.data = bytes.substr(size_t(e.start), size_t(size));
        entries.push_back(e);
    }
    return entries;
}
