// Rectangles and polygons inserted at a map point, outside every Sector and inside one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/settings.h"
#include "objects/shapes.h"
#include "platform/input.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/screen_reading.h"

namespace {

// Inserts shapes into a small level, takes a copy of the result with CurrentLevel and checks its
// corners, line directions and Sector references. Each pass sets up its own level, so object
// numbers can be predicted from the counts before the insertion. The last argument of the insert
// calls is the surrounding Sector, or -1 for none. The passes clear the level themselves, and
// teardown does so again for tests that an assertion ended early.
class Shapes : public ::testing::Test {
  protected:
    void SetUp() override { StartTestGraphics(); }
    void TearDown() override { ClearLevel(); }
};

// The corner is the centre less half the size, rounded down to the 8-unit grid: 101 - 128 = -27
// becomes -32, and the far edge lies at -32 + 256 = 224. The 5 by 3 case shows that a tiny shape
// still gets a full grid square of 8 by 8.
TEST_F(Shapes, RectangleCorners) {
    struct Case {
        int16_t px, py, width, height;
        std::vector<Vertex> corners;
    } cases[] = {
        {100, 100, 5, 3, {{96, 96}, {104, 96}, {104, 104}, {96, 104}}},
        {101, 99, 256, 128, {{-32, 32}, {224, 32}, {224, 160}, {-32, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        SetUpLevel({});
        InsertRectangle(c.px, c.py, c.width, c.height, -1);
        const FixtureLevel after = CurrentLevel();
        EXPECT_EQ(after.vertexes, c.corners);
        ASSERT_TRUE(LevelIsConsistent());
        ClearLevel();
    }
}

// Outside a Sector the LineDefs run clockwise (P0 to P3, P3 to P2, ...) into a new Sector with
// the defaults; inside Sector 0 they run counter-clockwise and face it.
TEST_F(Shapes, OutsideMakesSectorInsideMakesPillar) {
    FixtureLevel room;
    room.Room({{-512, -512}, {-512, 512}, {512, 512}, {512, -512}});
    for (int16_t inside : {-1, 0}) {
        SCOPED_TRACE(inside < 0 ? "outside" : "inside");
        SetUpLevel(inside < 0 ? FixtureLevel{} : room);
        // New objects are appended, so these counts are the numbers of the first new Vertex,
        // LineDef and Sector. In the room they aren't 0.
        const int16_t v0 = level.vertexCount, l0 = level.linedefCount, s0 = level.sectorCount;
        InsertRectangle(0, 0, 64, 64, inside);
        const FixtureLevel after = CurrentLevel();
        ASSERT_EQ(after.linedefs.size(), size_t(l0 + 4));
        EXPECT_EQ(after.sectors.size(), size_t(s0 + (inside < 0 ? 1 : 0)));
        // Outside, the new Sector gets the old Sector count as its number; inside, the new lines
        // refer to the existing Sector 0.
        const int16_t faced = inside < 0 ? int16_t(s0) : inside;
        for (int i = 0; i < 4; i++) {
            const LineDef& l = after.linedefs[l0 + i];
            // With the corners P0 to P3, the outside case gives P0-P3, P3-P2, P2-P1 and P1-P0. The
            // inside case gives P0-P1, P1-P2, P2-P3 and P3-P0, where the modulo closes the ring.
            // The direction decides which way the first side faces.
            const int16_t from = inside < 0 ? int16_t(v0 + (i == 0 ? 0 : 4 - i)) : int16_t(v0 + i);
            const int16_t to = inside < 0 ? int16_t(v0 + 3 - i) : int16_t(v0 + (i + 1) % 4);
            EXPECT_EQ(l.startVertex, from) << "LineDef " << i;
            EXPECT_EQ(l.endVertex, to) << "LineDef " << i;
            EXPECT_EQ(l.flags, 1);
            EXPECT_EQ(l.secondSideDef, -1);
            EXPECT_EQ(after.sidedefs[l.firstSideDef].sector, faced);
        }
        // The pillar makes no Sector, so there are no default heights to check in the other case.
        if (inside < 0) {
            EXPECT_EQ(after.sectors[s0].floorHeight, settings.floorheight);
            EXPECT_EQ(after.sectors[s0].ceilingHeight, settings.ceilheight);
        }
        ASSERT_TRUE(LevelIsConsistent());
        EXPECT_TRUE(level.levelChanged && level.geometryChanged);
        ClearLevel();
    }
}

// Fewer than three sides can't enclose an area, so a request for 2 yields a triangle.
TEST_F(Shapes, PolygonSides) {
    struct Case {
        int16_t asked, made;
    } cases[] = {{2, 3}, {3, 3}, {8, 8}, {32, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asked << " sides");
        SetUpLevel({});
        InsertPolygon(1000, 1000, c.asked, 512, -1);
        EXPECT_EQ(level.vertexCount, c.made);
        EXPECT_EQ(level.linedefCount, c.made);
        EXPECT_EQ(level.sectorCount, 1);
        ASSERT_TRUE(LevelIsConsistent());
        // Each corner lies on the circle, rounded down to the 8-unit grid.
        const FixtureLevel after = CurrentLevel();
        for (const Vertex& v : after.vertexes) {
            const double r = std::hypot(v.x - 1000, v.y - 1000);
            // Rounding down moves each coordinate by less than 8 units, so a corner shifts by less
            // than 8 * sqrt(2), about 11.3. The tolerance of 12 covers that.
            EXPECT_NEAR(r, 512, 12) << v;
        }
        // The first corner lies at angle 0, at 1000 + 512 = 1512. Both 1512 and 1000 are multiples
        // of 8, so rounding leaves it exact.
        EXPECT_EQ(after.vertexes[0], (Vertex{1512, 1000}));
        ClearLevel();
    }
}

} // namespace
