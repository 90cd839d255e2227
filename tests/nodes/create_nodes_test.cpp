// CreateNodes on small levels: sub-sectors, the split of segs, cut Vertexes and node numbering.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "base/vector_maths.h"
#include "level/level.h"
#include "nodes/nodes.h"
#include "save/save.h"
#include "support/build_fixture.h"
#include "support/level_fixture.h"
#include "support/reference_builder.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"

namespace {

class CreateNodesTest : public ::testing::Test {
  protected:
    void SetUp() override { settings.splitfactor = 8; }
    void TearDown() override { ClearLevel(); }
};

std::vector<std::pair<int, int>> SegIds(const BuildResult& r) {
    std::vector<std::pair<int, int>> ids;
    for (const Seg& s : r.segs)
        ids.push_back({s.lineDef, s.direction});
    return ids;
}

NodeRecord Record(int x, int y, int dx, int dy, BoundingBox right, BoundingBox left, int rightChild,
                  int leftChild) {
    return {uint16_t(x),          uint16_t(y),          uint16_t(dx),         uint16_t(dy),
            uint16_t(right.maxY), uint16_t(right.minY), uint16_t(right.minX), uint16_t(right.maxX),
            uint16_t(left.maxY),  uint16_t(left.minY),  uint16_t(left.minX),  uint16_t(left.maxX),
            uint16_t(rightChild), uint16_t(leftChild)};
}

TEST_F(CreateNodesTest, ConvexRoomIsOneSubSector) {
    FixtureLevel room;
    room.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    SetUpLevel(room);
    BuildResult r = BuildLevelNodes();
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.child, 0x8000);
    EXPECT_TRUE(r.nodes.empty());
    ASSERT_EQ(r.ssectors.size(), 1u);
    EXPECT_EQ(r.ssectors[0].segCount, 4);
    EXPECT_EQ(r.ssectors[0].firstSeg, 0);
    EXPECT_EQ(SegIds(r), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    // North, east, south and west: truncation puts due south one unit above 0xC000.
    const uint16_t angles[] = {0x4000, 0, 0xC001, 0x8000};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(r.segs[size_t(i)].angle, angles[i]) << "seg " << i;
}

TEST_F(CreateNodesTest, TwoSidedLineDefOnThePartitionGivesASegToEachSide) {
    // The shared wall runs south from (128,128); its first side faces the left room. As the
    // partition, its own seg goes right (the left room) and its reverse seg left.
    SetUpLevel(TwoRooms());
    BuildResult r = BuildLevelNodes();
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.child, 0);
    EXPECT_EQ(SegIds(r), (std::vector<std::pair<int, int>>{
                             {0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}, {4, 0}, {5, 0}, {6, 0}}));
    ASSERT_EQ(r.ssectors.size(), 2u);
    EXPECT_EQ(r.ssectors[0].segCount, 4);
    EXPECT_EQ(r.ssectors[0].firstSeg, 0);
    EXPECT_EQ(r.ssectors[1].segCount, 4);
    EXPECT_EQ(r.ssectors[1].firstSeg, 4);
    ASSERT_EQ(r.nodes.size(), 1u);
    EXPECT_EQ(r.nodes[0],
              Record(128, 128, 0, -128, {0, 128, 0, 128}, {0, 128, 128, 256}, 0x8000, 0x8001));
    EXPECT_EQ(level.vertexCount, 6);
}

// Seg 0 runs from (300,10) to (0,0); the northward segs at x 200 and 100 cut it in turn.
// The first cut is at (200, 6.67), the second, on the piece from (200,6), at (100,3).
class CutsTest : public CreateNodesTest {
  protected:
    void SetUp() override {
        CreateNodesTest::SetUp();
        SetUpLooseSegs({{300, 10, 0, 0}, {100, -50, 100, 50}, {200, -50, 200, 50}});
        r = BuildLevelNodes();
    }
    BuildResult r;
};

TEST_F(CutsTest, CutVertexesAreTruncatedAndNumberedAfterTheLevel) {
    ASSERT_EQ(r.vertexes.size(), 8u);
    EXPECT_EQ(r.vertexes[6], (Vertex{200, 6})); // 6.67 truncated, not rounded
    EXPECT_EQ(r.vertexes[7], (Vertex{100, 3}));
    // The seg at x 200 passes within 7 units of the piece's end (200,6): it is not cut.
    for (int16_t lineDef : {1, 2}) {
        int n = 0;
        for (const Seg& s : r.segs)
            n += s.lineDef == lineDef;
        EXPECT_EQ(n, 1) << "pieces of LineDef " << lineDef;
    }
}

TEST_F(CutsTest, PiecesKeepTheirSegsDataAndAddUpTheirOffsets) {
    // Offsets: the rounded length from the start of the seg that was cut, plus its offset.
    struct Piece {
        int16_t start, end, offset;
    } pieces[] = {{0, 6, 0}, {6, 7, 100}, {7, 1, 200}};
    for (const Piece& p : pieces) {
        int i = FindSeg(r, 0, p.start);
        ASSERT_GE(i, 0) << "piece from Vertex " << p.start;
        const Seg& s = r.segs[size_t(i)];
        EXPECT_EQ(s.end, p.end) << "piece from Vertex " << p.start;
        EXPECT_EQ(s.offset, p.offset) << "piece from Vertex " << p.start;
        EXPECT_EQ(s.angle, AngleOfVector(-300, -10)) << "piece from Vertex " << p.start;
        EXPECT_EQ(s.direction, 0) << "piece from Vertex " << p.start;
    }
}

TEST_F(CutsTest, NodesAreNumberedInPostOrder) {
    // Root (partition x = 200): right, the node of the piece (300,10)-(200,6); left, the node of
    // x = 100, whose right side is the node of the piece (200,6)-(100,3).
    ASSERT_EQ(r.nodes.size(), 4u);
    // Boxes as {minY, maxY, minX, maxX}.
    EXPECT_EQ(r.nodes[0],
              Record(300, 10, -100, -4, {6, 10, 200, 300}, {-50, 50, 200, 200}, 0x8000, 0x8001));
    EXPECT_EQ(r.nodes[1],
              Record(200, 6, -100, -3, {3, 6, 100, 200}, {-50, 50, 100, 100}, 0x8002, 0x8003));
    EXPECT_EQ(r.nodes[2], Record(100, -50, 0, 100, {-50, 50, 100, 200}, {0, 3, 0, 100}, 1, 0x8004));
    EXPECT_EQ(r.nodes[3], Record(200, -50, 0, 100, {-50, 50, 200, 300}, {-50, 50, 0, 200}, 0, 2));
    // Sub-sectors in the order made: depth first, right before left.
    std::vector<std::pair<int, int>> ids = SegIds(r);
    EXPECT_EQ(ids, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 0}, {1, 0}, {0, 0}}));
    ASSERT_EQ(r.ssectors.size(), 5u);
    for (uint16_t i = 0; i < 5; i++) {
        EXPECT_EQ(r.ssectors[i].segCount, 1) << "sub-sector " << i;
        EXPECT_EQ(r.ssectors[i].firstSeg, i) << "sub-sector " << i;
    }
    EXPECT_EQ(r.segs[0].start, 0);
    EXPECT_EQ(r.segs[0].end, 6);
    EXPECT_EQ(r.segs[2].start, 6);
    EXPECT_EQ(r.segs[2].end, 7);
    EXPECT_EQ(r.segs[4].start, 7);
    EXPECT_EQ(r.segs[4].end, 1);
}

// A seg without length lies "on the line" of every point: as a partition it would split a
// convex room by the segs' directions, into a node with dx = dy = 0. It still goes to a side of
// the other partitions.
TEST_F(CreateNodesTest, ZeroLengthSegsAreNeverPartitions) {
    struct Case {
        const char* what;
        FixtureLevel level;
    } cases[] = {
        {"one Vertex at both ends",
         FixtureLevel().Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}}).Line(2, 2, 0, -1)},
        {"two Vertexes at one point, two-sided", FixtureLevel()
                                                     .Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}})
                                                     .AddVertex(64, 64)
                                                     .AddVertex(64, 64)
                                                     .Line(4, 5, 0, 0)},
        {"in two rooms", TwoRooms().AddVertex(64, 64).Line(6, 6, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel(c.level);
        PlayLumps expected = ReferencePlayLumps();
        BuildResult r = BuildLevelNodes();
        std::string nodes;
        for (const NodeRecord& n : r.nodes) {
            EXPECT_FALSE(n[2] == 0 && n[3] == 0) << "a node at (" << n[0] << ", " << n[1] << ")";
            for (uint16_t w : n)
                nodes += {char(w & 0xFF), char(w >> 8)};
        }
        EXPECT_EQ(nodes, expected.nodes);
        ClearLevel();
    }
}

TEST_F(CreateNodesTest, NodeTreesOfAnyDepthAreWrittenAndFreed) {
    // A chain 300,000 nodes deep: each right side a sub-sector, each left side the next node.
    const int depth = 300000;
    Node* root = nullptr;
    Node** link = &root;
    for (int i = 0; i < depth; i++) {
        Node* n = static_cast<Node*>(MemAlloc(sizeof(Node)));
        *n = Node{};
        n->x = int16_t(i);
        n->rightChild = uint16_t(0x8000 | (i & 0x7FFF));
        n->leftChild = i + 1 < depth ? 0 : 0x8000;
        *link = n;
        link = &n->leftNode;
    }
    EXPECT_EQ(NodeTreeDepth(root), depth);
    const std::string bytes =
        WrittenBy([&](WadWriter* out) { EXPECT_EQ(WriteNodeTree(out, root), depth); });
    ASSERT_EQ(bytes.size(), size_t(depth) * 28);
    // The deepest node comes first; the root, last, names the one before it.
    NodeRecord last;
    memcpy(last.data(), bytes.data() + size_t(depth - 1) * 28, 28);
    EXPECT_EQ(last[0], 0);
    EXPECT_EQ(last[13], uint16_t(depth - 2));
    while (root) {
        Node* next = root->leftNode;
        MemFree(root);
        root = next;
    }
}

} // namespace
