// Doors, lifts, texture alignment and spread heights on small fixture levels.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/settings.h"
#include "objects/constructions.h"
#include "objects/geometry.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/scripted_user.h"

namespace {

// A name of 8 characters has no terminator, so the length is capped at the field's size; a shorter
// one ends at its first zero byte.
std::string Name(const char (&field)[8]) {
    return std::string(field, strnlen(field, 8));
}

class Constructions : public ::testing::Test {
  protected:
    // The last refusal is global, so it is emptied before each test; a text left by an earlier one
    // could otherwise match or spoil a comparison.
    void SetUp() override {
        user = &StartScriptedUser();
        lastRefusal = {};
    }
    // The expert setting goes back to 0 because a test here switches it on. A list that a failed
    // test left behind is freed, and the scripted user is stopped last.
    void TearDown() override {
        settings.expert = 0;
        ClearSelection(&list);
        ClearLevel();
        StopScriptedUser();
    }
    // Handed to the functions under test, some of which use it up and set it to null; the others
    // leave it for the test or TearDown to clear.
    SelectionList list = nullptr;
    ScriptedUser* user = nullptr; // the model's notices and questions go to it
};

TEST_F(Constructions, DoorBetweenTwoRooms) {
    FixtureLevel f = ThreeRooms();
    SetName8(f.sidedefs[f.linedefs[2].firstSideDef].upperTexture, "STARTAN2"); // kept
    SetUpLevel(f);
    // Sector 1 lies between the rooms. LineDefs 2 and 5 are its openings to Sectors 0 and 2,
    // LineDefs 4 and 6 its one-sided walls, which become the door's tracks.
    BuildDoor(1);
    ASSERT_TRUE(LevelIsConsistent());
    const FixtureLevel after = CurrentLevel();
    for (int16_t n : {2, 5}) {
        SCOPED_TRACE("door side " + std::to_string(n));
        const LineDef& l = after.linedefs[n];
        EXPECT_EQ(l.type, 1);
        EXPECT_EQ(l.flags, 4);
        EXPECT_EQ(after.sidedefs[l.secondSideDef].sector, 1) << "the door is on the second side";
        EXPECT_EQ(Name(after.sidedefs[l.secondSideDef].normalTexture), "-");
        EXPECT_EQ(Name(after.sidedefs[l.firstSideDef].normalTexture), "-");
    }
    // An upper texture that is already there is kept; the outer side of LineDef 5 ends up with the
    // wall texture STARTAN3 instead.
    EXPECT_EQ(Name(after.sidedefs[after.linedefs[2].firstSideDef].upperTexture), "STARTAN2");
    EXPECT_EQ(Name(after.sidedefs[after.linedefs[5].firstSideDef].upperTexture), "STARTAN3");
    EXPECT_EQ(after.linedefs[5].startVertex, 5) << "reversed with its Vertexes";
    for (int16_t n : {4, 6}) {
        SCOPED_TRACE("track " + std::to_string(n));
        EXPECT_EQ(after.linedefs[n].flags, 17);
        const SideDef& d = after.sidedefs[after.linedefs[n].firstSideDef];
        EXPECT_EQ(Name(d.normalTexture), "STARTAN3") << "a wall texture stays";
        EXPECT_EQ(Name(d.upperTexture), "-");
    }
    // A door starts closed, with no height between its floor and its ceiling.
    EXPECT_EQ(after.sectors[1].ceilingHeight, after.sectors[1].floorHeight);
    EXPECT_TRUE(level.levelChanged && level.geometryChanged);
}

TEST_F(Constructions, DoorTrackGetsDoorTrakWhenBare) {
    FixtureLevel f = ThreeRooms();
    // The track and the outer side of the opening both lose their wall texture, so nothing is
    // there to be kept and the door's own textures must appear: DOORTRAK on the track, BIGDOOR2
    // above the opening.
    SetName8(f.sidedefs[f.linedefs[4].firstSideDef].normalTexture, "-");
    SetName8(f.sidedefs[f.linedefs[2].firstSideDef].normalTexture, "-");
    SetUpLevel(f);
    BuildDoor(1);
    const FixtureLevel after = CurrentLevel();
    EXPECT_EQ(Name(after.sidedefs[after.linedefs[4].firstSideDef].normalTexture), "DOORTRAK");
    EXPECT_EQ(Name(after.sidedefs[after.linedefs[2].firstSideDef].upperTexture), "BIGDOOR2");
}

// Sector 0 touches one other Sector and is refused outright. A door with three two-sided LineDefs
// raises a question instead, which expert mode skips: that case scripts no answer and still
// builds.
TEST_F(Constructions, DoorRefusalsAndQuestion) {
    struct Case {
        const char* what;
        int16_t sector;
        bool thirdSide, expert;
        std::deque<bool> answers;
        bool changes;
        const char* message;
    } cases[] = {
        {"one side only", 0, false, false, {}, false,
         "The door must be connected to two other Sectors."},
        {"three sides, answered no", 1, true, false, {false}, false, ""},
        {"three sides, answered yes", 1, true, false, {true}, true, ""},
        {"three sides, expert", 1, true, true, {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel f = ThreeRooms();
        if (c.thirdSide) {
            // A second two-sided LineDef between the door and the left room, across the bottom.
            f.AddVertex(144, 0);
            // LineDef 6 ended at Vertex 3. It now stops at the new Vertex 8, and a two-sided
            // LineDef between Sectors 1 and 0 covers the rest, so the outline stays closed.
            f.linedefs[6].endVertex = 8;
            f.Line(8, 3, 1, 0);
        }
        SetUpLevel(f);
        settings.expert = c.expert;
        user->answers = c.answers;
        // Needed in each round: the first case leaves a refusal, and the next ones expect an empty
        // text.
        lastRefusal = {};
        BuildDoor(c.sector);
        // The fixture is a copy from before BuildDoor, so comparing its LineDefs with the level's
        // tells whether anything was built.
        EXPECT_EQ(!(CurrentLevel().linedefs == f.linedefs), c.changes);
        EXPECT_STREQ(lastRefusal.line1, c.message);
        ClearLevel();
    }
}

// Lift Sector 1 between the left room at floor 0 and the right room at floor 64.
TEST_F(Constructions, LiftBetweenFloorsZeroAnd64) {
    FixtureLevel f = ThreeRooms();
    // The neighbours' floors differ, 0 and 64, so each opening needs its own treatment. The
    // ceiling of 100 would leave 36 units above a floor at 64.
    f.sectors[2].floorHeight = 64;
    f.sectors[1].ceilingHeight = 100;
    SetUpLevel(f);
    BuildLift(1);
    ASSERT_TRUE(LevelIsConsistent());
    const FixtureLevel after = CurrentLevel();
    const Sector& lift = after.sectors[1];
    // The lift waits at the higher neighbour's floor. Its ceiling goes up from 100 to 120, which
    // leaves 56 units of room.
    EXPECT_EQ(lift.floorHeight, 64);
    EXPECT_EQ(lift.ceilingHeight, 120);
    // The LineDefs find the lift by its tag, so it must be a real one; 0 would leave them without
    // a Sector of their own to name.
    ASSERT_GT(lift.tag, 0);
    // LineDef 2 faces the floor-0 room: type 62, the lift on its second side.
    const LineDef& low = after.linedefs[2];
    EXPECT_EQ(low.type, 62);
    EXPECT_EQ(low.sectorTag, lift.tag);
    EXPECT_EQ(after.sidedefs[low.secondSideDef].sector, 1);
    EXPECT_EQ(Name(after.sidedefs[low.secondSideDef].lowerTexture), "-");
    EXPECT_EQ(Name(after.sidedefs[low.firstSideDef].lowerTexture), "STARTAN3");
    // LineDef 5 faces the floor-64 room: type 88, reversed twice so the lift is on its first side.
    const LineDef& high = after.linedefs[5];
    EXPECT_EQ(high.type, 88);
    EXPECT_EQ(high.sectorTag, lift.tag);
    EXPECT_EQ(after.sidedefs[high.firstSideDef].sector, 1);
    // The lift's side shows SHAWN2 here but nothing at LineDef 2, so the two openings cannot be
    // checked by the same expectations.
    EXPECT_EQ(Name(after.sidedefs[high.firstSideDef].lowerTexture), "SHAWN2");
    EXPECT_EQ(Name(after.sidedefs[high.secondSideDef].lowerTexture), "STARTAN3");
    for (int16_t n : {4, 6}) {
        SCOPED_TRACE("wall " + std::to_string(n));
        // Only the impassable flag, unlike the 17 that a door's tracks get.
        EXPECT_EQ(after.linedefs[n].flags, 1);
    }
}

// A refused lift must leave no trace: neither the LineDefs nor the flag that marks the level as
// changed.
TEST_F(Constructions, LiftWithoutNeighbourIsRefused) {
    FixtureLevel f;
    f.Room({{0, 0}, {0, 64}, {64, 64}, {64, 0}});
    SetUpLevel(f);
    BuildLift(0);
    EXPECT_STREQ(lastRefusal.line1, "The lift must be connected to at least one other Sector.");
    EXPECT_TRUE(CurrentLevel().linedefs == f.linedefs);
    EXPECT_FALSE(level.levelChanged);
}

// Three one-sided walls in Sectors whose ceilings are the reference heights.
TEST_F(Constructions, VerticalAlignmentOffsets) {
    FixtureLevel f;
    const int16_t ceilings[] = {128, 96, 300};
    for (int16_t i = 0; i < 3; i++) {
        f.AddSector();
        f.sectors[i].ceilingHeight = ceilings[i];
        // Wall i runs between Vertexes 2i and 2i + 1 and has one side, so SideDef, LineDef and
        // Sector share the number i and the walls do not touch.
        f.AddVertex(int16_t(i * 100), 0).AddVertex(int16_t(i * 100 + 64), 0);
        f.Line(int16_t(2 * i), int16_t(2 * i + 1), i, -1);
    }
    SetUpLevel(f);
    for (int16_t d : {2, 1, 0})
        SelectObject(&list, d);
    AlignSideDefsVertically(&list);
    EXPECT_EQ(list, nullptr) << "the list is consumed";
    const FixtureLevel after = CurrentLevel();
    // Each offset is the first SideDef's ceiling less its own, reduced by 128: 128 - 96 = 32, and
    // 128 - 300 = -172, which leaves -44. The sign is kept, not wrapped to 84.
    const int16_t expected[] = {0, 32, -44};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(after.sidedefs[i].yOffset, expected[i]) << "SideDef " << i;
    EXPECT_TRUE(level.levelChanged);
}

TEST_F(Constructions, ReferenceCeilingUsesLowerOpening) {
    FixtureLevel f = ThreeRooms();
    f.sectors[1].ceilingHeight = 72; // between Sector 0's floor 0 and ceiling 128
    SetUpLevel(f);
    // The lower of the two ceilings counts, seen from either side: 72 against 128. A one-sided
    // LineDef has just its own Sector's ceiling.
    EXPECT_EQ(ReferenceCeiling(f.linedefs[2].firstSideDef), 72);
    EXPECT_EQ(ReferenceCeiling(f.linedefs[2].secondSideDef), 72);
    EXPECT_EQ(ReferenceCeiling(f.linedefs[0].firstSideDef), 128);
}

// Stands in for the lookup of a texture's width, so the alignment can be tested without texture
// data; the expected offsets wrap at this 128.
int16_t Width128(const char*) {
    return 128;
}
// Gives the same initial offset whatever it is asked for, so the expected offsets are simply those
// of the plain case plus 10.
int16_t Offset10(int16_t) {
    return 10;
}

// A chain of LineDefs 64, 100 and 30 units long along y = 0.
FixtureLevel Chain() {
    FixtureLevel f;
    f.AddSector();
    // Neighbouring LineDefs share a Vertex, which the alignment insists on, and SideDef n belongs
    // to LineDef n.
    f.AddVertex(0, 0).AddVertex(64, 0).AddVertex(164, 0).AddVertex(194, 0);
    f.Line(0, 1, 0, -1).Line(1, 2, 0, -1).Line(2, 3, 0, -1);
    return f;
}

// Each offset is the length of the LineDefs before it, modulo the width of 128: 0, then 64, then
// 64 + 100 = 164, which leaves 36. With 10 to begin with, the last is 174 - 128 = 46. The chain
// has no second sides, so asking for those changes nothing.
TEST_F(Constructions, HorizontalAlignmentOffsets) {
    struct Case {
        const char* what;
        HorizontalAlignment how;
        std::vector<int16_t> expected;
    } cases[] = {
        {"no initial offset", {1, true, Width128, nullptr}, {0, 64, 36}},
        {"initial offset 10", {1, true, Width128, Offset10}, {10, 74, 46}},
        {"second sides only: nothing to do", {2, false, Width128, nullptr}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel(Chain());
        // Selected from last to first, which puts SideDef 0 at the head of the list; it is the one
        // the others are aligned to.
        for (int16_t d : {2, 1, 0})
            SelectObject(&list, d);
        AlignSideDefsHorizontallyAs(&list, c.how);
        EXPECT_EQ(list, nullptr);
        const FixtureLevel after = CurrentLevel();
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(after.sidedefs[i].xOffset, c.expected[i]) << "SideDef " << i;
        ClearLevel();
    }
}

// The alignment stops at the first SideDef that does not fit but keeps what it has set: trouble at
// SideDef 2 leaves 0 and 64 in place, trouble at the first leaves nothing set. The list is used up
// in either case.
TEST_F(Constructions, HorizontalAlignmentStops) {
    struct Case {
        const char* what;
        void (*damage)(FixtureLevel&);
        const char* message;
        std::vector<int16_t> expected;
    } cases[] = {
        {"different texture",
         [](FixtureLevel& f) { SetName8(f.sidedefs[2].normalTexture, "BROWN1"); },
         "No texture for SideDef #2.",
         {0, 64, 0}},
        {"gap in the chain",
         [](FixtureLevel& f) { f.linedefs[2].startVertex = 0; },
         "LineDef #2 is not contiguous with the previous LineDef, please reselect.",
         {0, 64, 0}},
        {"no reference texture",
         [](FixtureLevel& f) { SetName8(f.sidedefs[0].normalTexture, "-"); },
         "No texture for SideDef #0.",
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel f = Chain();
        c.damage(f);
        SetUpLevel(f);
        for (int16_t d : {2, 1, 0})
            SelectObject(&list, d);
        // Emptied for each case, so that the message compared is the one this alignment gave.
        lastRefusal = {};
        AlignSideDefsHorizontallyAs(&list, {1, true, Width128, nullptr});
        EXPECT_STREQ(lastRefusal.line1, c.message);
        EXPECT_EQ(list, nullptr);
        const FixtureLevel after = CurrentLevel();
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(after.sidedefs[i].xOffset, c.expected[i]) << "SideDef " << i;
        ClearLevel();
    }
}

// The first and last Sectors keep their heights and those between are spaced evenly. From 0 to 100
// in four steps gives 25 each; from 0 to 10 in three gives 3 and 6, as 10 / 3 and 20 / 3 are cut
// to whole numbers. The last case runs downwards.
TEST_F(Constructions, SpreadHeights) {
    struct Case {
        std::vector<int16_t> heights, expected;
    } cases[] = {
        {{0, 7, 7, 7, 100}, {0, 25, 50, 75, 100}},
        {{0, 7, 7, 10}, {0, 3, 6, 10}},
        {{100, 0, 0}, {100, 50, 0}},
    };
    for (const Case& c : cases) {
        FixtureLevel f;
        for (size_t i = 0; i < c.heights.size(); i++) {
            f.AddSector();
            f.sectors[i].floorHeight = c.heights[i];
            // Ceilings lie 200 above the floors, so one list of expected heights serves for both
            // functions.
            f.sectors[i].ceilingHeight = int16_t(c.heights[i] + 200);
        }
        SetUpLevel(f);
        // The counter is signed on purpose: an unsigned one would never fall below 0 and the loop
        // would not end.
        for (int16_t s = int16_t(c.heights.size() - 1); s >= 0; s--)
            SelectObject(&list, s);
        // Both functions take the list without using it up, unlike the alignments, so it serves
        // twice and has to be cleared below before the next case.
        SpreadFloorHeights(list);
        SpreadCeilingHeights(list);
        const FixtureLevel after = CurrentLevel();
        for (size_t i = 0; i < c.expected.size(); i++) {
            EXPECT_EQ(after.sectors[i].floorHeight, c.expected[i]) << "Sector " << i;
            EXPECT_EQ(after.sectors[i].ceilingHeight, c.expected[i] + 200) << "Sector " << i;
        }
        EXPECT_TRUE(level.levelChanged);
        ClearSelection(&list);
        ClearLevel();
    }
}

} // namespace
