// Look-ups on the rooms of real maps of freedoom2.wad.
#include <gtest/gtest.h>

#include <cmath>

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "list_helpers.h"
#include "objects/selection.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

namespace {

// Compares geometric look-ups of Sectors and objects with the data of real levels, one level per
// test parameter. Each test walks the loaded level and checks what a look-up finds against the
// SideDef references, the object counts or a second look-up. The two tests that compare with
// SideDefs allow a small share of misses, while the others want exact results. The WAD and the
// level are global state, so the fixture loads them before each test and releases them in reverse
// order.
class RealMap : public ::testing::TestWithParam<int16_t> {
  protected:
    void SetUp() override {
        LoadMainWad(Freedoom2Path());
        LoadLevel(GetParam());
        ASSERT_GT(level.linedefCount, 0);
    }
    void TearDown() override {
        UnloadLevel();
        CloseAllWads();
    }
};

// A point 4 units from the middle of LineDef ld, on its first (side 1) or second side.
void PointBeside(int16_t ld, int16_t side, int16_t* x, int16_t* y) {
    // The normal (dy, -dx) / length points to the right of the way from start to end. For a
    // LineDef from (0, 0) to (0, 128) it is (1, 0), so side 1 gives (4, 64) and side 2 gives (-4,
    // 64). The two ends must differ, because length is a divisor.
    const Vertex& s = level.vertexes[level.linedefs[ld].startVertex];
    const Vertex& e = level.vertexes[level.linedefs[ld].endVertex];
    double dx = e.x - s.x, dy = e.y - s.y, length = std::hypot(dx, dy);
    double nx = dy / length, ny = -dx / length; // toward the first side
    if (side != 1) nx = -nx, ny = -ny;
    *x = int16_t(std::lround((s.x + e.x) / 2.0 + 4 * nx));
    *y = int16_t(std::lround((s.y + e.y) / 2.0 + 4 * ny));
}

} // namespace

TEST_P(RealMap, SectorFacingSideAgreesWithTheSideDefs) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES});
    int agree = 0, total = 0;
    for (int16_t ld = 0; ld < level.linedefCount; ld++) {
        for (int16_t side : {1, 2}) {
            int16_t sd = side == 1 ? FirstSideDefOf(ld) : SecondSideDefOf(ld);
            // A negative number means there is no SideDef here, so a one-sided LineDef adds only
            // one to total.
            if (sd < 0) continue;
            total++;
            agree += SectorFacingSide(ld, side) == SectorOfSideDef(sd);
        }
    }
    // The ray test is a heuristic, but on real rooms it should hardly ever miss.
    EXPECT_GE(agree, total * 99 / 100) << "agreeing sides, of " << total;
}

TEST_P(RealMap, SectorUnderThePointerBesideEveryWall) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES});
    int agree = 0, total = 0;
    for (int16_t ld = 0; ld < level.linedefCount; ld++) {
        int16_t sd = FirstSideDefOf(ld);
        if (sd < 0) continue;
        int16_t x, y;
        PointBeside(ld, 1, &x, &y);
        total++;
        agree += FindObjectInBox(OT_SECTORS, int16_t(x - 1), int16_t(y - 1), int16_t(x + 1),
                                 int16_t(y + 1)) == SectorOfSideDef(sd);
    }
    // Points beside very short walls or in thin Sectors may land elsewhere.
    EXPECT_GE(agree, total * 95 / 100) << "points in the wall's Sector, of " << total;
}

TEST_P(RealMap, BoxAroundTheWholeLevelSelectsEverything) {
    struct Case {
        ObjectType kind;
        int16_t count;
    } cases[] = {{OT_THINGS, level.thingCount},
                 {OT_LINEDEFS, level.linedefCount},
                 {OT_VERTEXES, level.vertexCount},
                 {OT_SECTORS, level.sectorCount}};
    for (const Case& c : cases) {
        // The corners go in with the maximum first, the reverse of the order given to
        // FindObjectInBox above.
        SelectionList list = BoxSelection(c.kind, level.maxX, level.maxY, level.minX, level.minY);
        std::vector<int16_t> entries = Entries(list);
        ClearSelection(&list);
        // This has to stop the test on a mismatch, because front() needs a list that is not empty.
        ASSERT_EQ(entries.size(), size_t(c.count)) << "kind " << c.kind;
        EXPECT_EQ(entries.front(), c.count - 1) << "highest number first";
    }
}

// The TEST_P below this line runs for these maps too, since googletest expands the suite after
// registering the tests.
INSTANTIATE_TEST_SUITE_P(Freedoom2, RealMap, ::testing::Values(1, 7, 20));

TEST_P(RealMap, EverySideAtOnceAgreesWithOneSideAtATime) {
    std::vector<int16_t> first, second;
    SectorsFacingEverySide(&first, &second);
    ASSERT_EQ(first.size(), size_t(level.linedefCount));
    for (int16_t ld = 0; ld < level.linedefCount; ld++) {
        ASSERT_EQ(first[size_t(ld)], SectorFacingSide(ld, 1)) << "LineDef " << ld;
        ASSERT_EQ(second[size_t(ld)], SectorFacingSide(ld, 2)) << "LineDef " << ld;
    }
}
