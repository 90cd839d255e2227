// The BLOCKMAP and REJECT lumps: grid origin and size, block lists, limits, table sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "level/level.h"
#include "save/save.h"
#include "support/level_fixture.h"
#include "support/reference_builder.h"
#include "support/wad_builder.h"

namespace {

std::string Captured(int32_t (*build)(WadWriter*), int32_t* size) {
    return WrittenBy([&](WadWriter* out) { *size = build(out); });
}

// `index` counts little-endian 16-bit words, not bytes, and is not checked against the length. The
// uint8_t casts keep a negative char from spreading its sign: bytes C0 FF give 65472, which a
// caller expecting a signed value casts to int16_t to get -64.
int Word(const std::string& bytes, size_t index) {
    return uint8_t(bytes[2 * index]) | (uint8_t(bytes[2 * index + 1]) << 8);
}

// The LineDefs listed for block `block` of a blockmap.
std::vector<int> BlockList(const std::string& bytes, int block) {
    std::vector<int> list;
    // Four header words come before the table of offsets, and each offset counts words from the
    // start of the lump.
    size_t at = size_t(Word(bytes, 4 + size_t(block)));
    EXPECT_EQ(Word(bytes, at), 0) << "block " << block;
    // The opening 0 is skipped by position because 0 is also a LineDef number; the length test
    // stops a list that has no 0xFFFF at its end.
    for (at++; at < bytes.size() / 2 && Word(bytes, at) != 0xFFFF; at++)
        list.push_back(Word(bytes, at));
    return list;
}

// One LineDef from (x1, y1) to (x2, y2) per entry.
void SetUpLines(const std::vector<std::array<int16_t, 4>>& lines) {
    FixtureLevel f;
    f.AddSector();
    f.sidedefs.push_back(FixtureSideDef(0));
    for (const auto& l : lines) {
        int16_t v = int16_t(f.vertexes.size());
        f.AddVertex(l[0], l[1]).AddVertex(l[2], l[3]);
        f.linedefs.push_back({v, int16_t(v + 1), 1, 0, 0, 0, -1});
    }
    SetUpLevel(f);
}

class BlockmapReject : public ::testing::Test {
  protected:
    void TearDown() override { ClearLevel(); }
};

// The origin is the lower bound divided by 8 toward zero, times 8, less 64: -100 gives -96 - 64 =
// -160, and 100 gives 96 - 64 = 32. The bounds -7 and -8 lie on either side of a step, giving -64
// and -72.
TEST_F(BlockmapReject, GridOriginAndSizeFollowTheBounds) {
    struct Case {
        int16_t minX, minY, maxX, maxY;
        int x0, y0, columns, rows;
    } cases[] = {
        {0, 0, 1000, 1000, -64, -64, 9, 9},
        {-100, 100, 100, 300, -160, 32, 3, 4}, // -100 / 8 truncates to -12
        {-7, -8, 127, 128, -64, -72, 2, 3},
        {5, 5, 5, 5, -64, -64, 2, 2},
    };
    for (const Case& c : cases) {
        SetUpLines({{c.minX, c.minY, c.maxX, c.maxY}});
        int32_t size;
        std::string bytes = Captured(BuildBlockmap, &size);
        int blocks = c.columns * c.rows;
        // Stops here if the header or table is incomplete, because the reads below index the
        // string unchecked.
        ASSERT_GE(bytes.size(), size_t(8 + 2 * blocks)) << "bounds from " << c.minX;
        EXPECT_EQ(int16_t(Word(bytes, 0)), c.x0) << "minX " << c.minX;
        EXPECT_EQ(int16_t(Word(bytes, 1)), c.y0) << "minY " << c.minY;
        EXPECT_EQ(Word(bytes, 2), c.columns) << "maxX " << c.maxX;
        EXPECT_EQ(Word(bytes, 3), c.rows) << "maxY " << c.maxY;
        EXPECT_EQ(Word(bytes, 4), 4 + blocks) << "first list";
        EXPECT_EQ(size_t(size), bytes.size());
        EXPECT_EQ(bytes, ReferenceBlockmap()) << "bounds from " << c.minX;
    }
}

TEST_F(BlockmapReject, ListsHoldTheLineDefsTouchingEachBlock) {
    // Bounds 0..1000: x0 = y0 = -64, so column 1 covers x 64 to 191 and column 0 ends at 63.
    SetUpLines({{0, 0, 1000, 1000},   // 0: the diagonal, through the blocks (i, i)
                {64, 10, 64, 50},     // 1: on the left bound of column 1
                {300, 200, 400, 200}, // 2: across blocks (2, 2) and (3, 2)
                {1000, 0, 0, 1000},   // 3: the other diagonal
                {191, 10, 191, 50}}); // 4: on the right bound of column 1
    int32_t size;
    std::string bytes = Captured(BuildBlockmap, &size);
    struct Case {
        int column, row;
        std::vector<int> lineDefs;
    } cases[] = {
        {0, 0, {0}},    {1, 0, {1, 4}}, {2, 0, {}},  {2, 2, {0, 2}}, {3, 2, {2}},
        {4, 4, {0, 3}}, {8, 0, {3}},    {8, 8, {0}}, {8, 7, {}},     {0, 1, {}},
    };
    for (const Case& c : cases) {
        // Blocks are numbered row by row, nine to a row, so (3, 2) is block 21. LineDef 2 runs
        // from column (300 + 64) / 128 = 2 to column (400 + 64) / 128 = 3.
        EXPECT_EQ(BlockList(bytes, c.row * 9 + c.column), c.lineDefs)
            << "block (" << c.column << ", " << c.row << ")";
    }
    EXPECT_EQ(bytes, ReferenceBlockmap());
}

TEST_F(BlockmapReject, SameListsAsTestingEveryLineDefInEveryBlock) {
    // Random lines, also on huge maps whose 16-bit block bounds wrap.
    std::mt19937 random(77);
    const int16_t spans[] = {300, 3000, 32767};
    for (int16_t span : spans) {
        std::uniform_int_distribution<int> coordinate(-span, span);
        std::vector<std::array<int16_t, 4>> lines;
        for (int i = 0; i < 60; i++) {
            int16_t x = int16_t(coordinate(random)), y = int16_t(coordinate(random));
            int16_t dx = int16_t(std::uniform_int_distribution<int>(-700, 700)(random));
            int16_t dy = int16_t(std::uniform_int_distribution<int>(-700, 700)(random));
            // The sum is an int, so it can be clamped before the cast; 32767 + 700 would otherwise
            // wrap to the far side of the map.
            int16_t x2 = int16_t(std::clamp(x + dx, -32768, 32767));
            int16_t y2 = int16_t(std::clamp(y + dy, -32768, 32767));
            lines.push_back({x, y, x2, y2});
        }
        if (span == 32767) lines.push_back({-32768, -32768, 32767, 32767});
        SetUpLines(lines);
        int32_t size;
        std::string bytes = Captured(BuildBlockmap, &size);
        if (size < 0) continue; // too large for the format: covered below
        EXPECT_EQ(bytes, ReferenceBlockmap()) << "span " << span;
    }
}

// Even an empty list takes two words, so with 55,696 blocks the last list would start near word 4
// + 55,696 + 2 * 55,695 = 167,090, which a 16-bit offset cannot hold.
TEST_F(BlockmapReject, BlockmapBeyondSixteenBitOffsetsIsNotWritten) {
    // 236 x 236 blocks: the table alone reaches past word 65,535.
    SetUpLines({{0, 0, 30000, 30000}});
    int32_t size;
    std::string bytes = Captured(BuildBlockmap, &size);
    EXPECT_EQ(size, -1);
    EXPECT_TRUE(bytes.empty());
    // 142 x 142 blocks still fit: the last list starts near word 4 + 20164 + 2 * 20163.
    SetUpLines({{0, 0, 18000, 18000}});
    bytes = Captured(BuildBlockmap, &size);
    // Offsets count words, so the lump may be longer than 65,536 bytes while each offset still
    // fits.
    EXPECT_GT(size, 65536);
    EXPECT_EQ(size_t(size), bytes.size());
}

// The size is the square of the sector count in bits, rounded up to whole bytes: 3 sectors need 9
// bits, so 2 bytes. With 1000 sectors the 1,000,000 bits exceed a 16-bit count, and no sectors
// give an empty lump.
TEST_F(BlockmapReject, RejectHasOneZeroBitPerPairOfSectors) {
    struct Case {
        int sectors;
        size_t bytes;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {8, 8}, {1000, 125000}};
    for (const Case& c : cases) {
        FixtureLevel f;
        for (int i = 0; i < c.sectors; i++)
            f.AddSector();
        SetUpLevel(f);
        int32_t size;
        std::string bytes = Captured(BuildReject, &size);
        EXPECT_EQ(size_t(size), c.bytes) << c.sectors << " sectors";
        EXPECT_EQ(bytes, std::string(c.bytes, '\0')) << c.sectors << " sectors";
    }
}

} // namespace
