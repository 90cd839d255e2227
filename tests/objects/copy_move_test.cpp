// Duplicating, moving, rotating and scaling selections.
#include <gtest/gtest.h>

#include <cmath>

#include "list_helpers.h"
#include "objects/objects.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/scripted_user.h"

using Numbers = std::vector<int16_t>;

namespace {

// Checks how duplicating, moving, rotating and scaling change a level through a selection list.
// Each test loads a fixture with SetUpLevel, applies an operation to `list` and compares the
// resulting objects and the change marks in `level`. Moves depend on state kept between calls: a
// call with a null list sets a reference point, and later calls move the selection by the
// difference from it. The fixture owns `list`, so TearDown frees it even when an ASSERT ends a
// test early.
class CopyMove : public ::testing::Test {
  protected:
    void TearDown() override {
        ClearSelection(&list);
        ClearLevel();
    }
    SelectionList list = nullptr;
};

std::vector<Vertex> Positions(const std::vector<Thing>& things) {
    std::vector<Vertex> positions;
    for (const Thing& t : things)
        positions.push_back({t.x, t.y});
    return positions;
}

} // namespace

TEST_F(CopyMove, DuplicateThingsAndVertexes) {
    FixtureLevel f;
    f.AddThing(5, 6, 1).AddThing(7, 8, 2).AddThing(9, 10, 3);
    f.AddVertex(13, 21).AddVertex(64, 64);
    SetUpLevel(f);
    // The list is deliberately out of numeric order: Thing 2 is copied first and becomes 3, then
    // Thing 0 becomes 4. The list afterwards selects the copies, so a following move would act on
    // them and leave the originals alone.
    list = ListOf({2, 0});
    DuplicateObjects(OT_THINGS, list);
    EXPECT_EQ(Entries(list), (Numbers{3, 4})) << "each entry names its copy, in list order";
    EXPECT_EQ(level.things[3], (Thing{9, 10, 0, 3, 7}));
    EXPECT_EQ(level.things[4], (Thing{5, 6, 0, 1, 7}));
    EXPECT_EQ(level.geometryChanged, 0);
    ClearSelection(&list);

    // Vertex 0 at (13, 21) gives a copy at (8, 16), the next lower multiples of 8, whereas the
    // copied Things above kept their exact positions. Only the Vertex copy marks the geometry as
    // changed.
    list = ListOf({0});
    DuplicateObjects(OT_VERTEXES, list);
    EXPECT_EQ(Entries(list), (Numbers{2}));
    EXPECT_EQ(level.vertexes[2], (Vertex{8, 16})) << "the copy is rounded down to the grid";
    EXPECT_EQ(level.geometryChanged, 1);

    FixtureLevel before = CurrentLevel();
    DuplicateObjects(OT_SIDEDEFS, list);
    EXPECT_EQ(Entries(list), (Numbers{2})) << "other kinds: nothing happens";
    EXPECT_EQ(level.vertexCount, 3);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(CopyMove, DuplicatedLineDefsShareNewVertexesWhereTheOldOnesDid) {
    FixtureLevel f;
    f.AddSector().AddVertex(0, 0).AddVertex(64, 0).AddVertex(64, 64).AddVertex(0, 64);
    f.Line(0, 1, 0, -1).Line(1, 2, 0, -1).Line(2, 3, 0, -1);
    // A type other than the default shows that the copy takes over the LineDef's own fields,
    // although its SideDefs are not copied.
    f.linedefs[1].type = 11;
    SetUpLevel(f);
    list = ListOf({0, 1});
    DuplicateObjects(OT_LINEDEFS, list);
    const HeldLevel held;
    ASSERT_EQ(Entries(list), (Numbers{3, 4}));
    ASSERT_EQ(level.vertexCount, 7) << "Vertexes 0, 1 and 2 copied once each";
    const LineDef& a = level.linedefs[3];
    const LineDef& b = level.linedefs[4];
    EXPECT_EQ(a.endVertex, b.startVertex) << "the copies share the copy of Vertex 1";
    // The old Vertexes are 0 to 3, so a number of 4 or more proves that a copy does not hang on
    // the original's corners. Copying Vertex 1 once for each line would give eight Vertexes and
    // two lines that no longer meet.
    for (int16_t v : {a.startVertex, a.endVertex, b.endVertex})
        EXPECT_GE(v, 4) << "a new Vertex";
    EXPECT_EQ(level.vertexes[a.startVertex], (Vertex{0, 0}));
    EXPECT_EQ(level.vertexes[a.endVertex], (Vertex{64, 0}));
    EXPECT_EQ(level.vertexes[b.endVertex], (Vertex{64, 64}));
    EXPECT_EQ(a.firstSideDef, -1) << "copies have no SideDefs";
    EXPECT_EQ(b.type, 11);
    EXPECT_EQ(level.linedefs[2], f.linedefs[2]) << "the old LineDefs are untouched";
    EXPECT_EQ(level.linedefs[0], f.linedefs[0]);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(CopyMove, DuplicatedSectorKeepsFacingItsOutsideNeighbours) {
    SetUpLevel(TwoRooms());
    list = ListOf({0});
    DuplicateObjects(OT_SECTORS, list);
    EXPECT_EQ(Entries(list), (Numbers{2}));
    EXPECT_EQ(level.sectorCount, 3);
    // Sector 0 is bounded by LineDefs 0 to 3, of which LineDef 2 is two-sided: four lines and four
    // Vertexes, but five SideDefs. That takes TwoRooms from 7, 6 and 8 to 11, 10 and 13.
    EXPECT_EQ(level.linedefCount, 11) << "LineDefs 0-3 copied";
    EXPECT_EQ(level.vertexCount, 10) << "with their four Vertexes";
    EXPECT_EQ(level.sidedefCount, 13) << "and their five SideDefs";
    int facingCopy = 0, facingRightRoom = 0;
    // The copies are SideDefs 8 to 12, added after the eight old ones. Each comparison counts as 0
    // or 1.
    for (int16_t s = 8; s < 13; s++) {
        facingCopy += level.sidedefs[s].sector == 2;
        facingRightRoom += level.sidedefs[s].sector == 1;
    }
    EXPECT_EQ(facingCopy, 4);
    EXPECT_EQ(facingRightRoom, 1) << "the copy of the shared wall still faces Sector 1";
    for (int16_t s = 0; s < 8; s++)
        EXPECT_EQ(level.sidedefs[s], TwoRooms().sidedefs[s]) << "old SideDef " << s;
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(CopyMove, MoveSnapsToTheGridAndMovesSharedVertexesOnce) {
    FixtureLevel f = TwoRooms();
    f.AddThing(100, 100);
    SetUpLevel(f);
    list = ListOf({0});
    // With a null list the call only stores the snapped point, here (13, 21) as (16, 24), and
    // returns 1. With a list, 0 means that the snapped point has not changed, so nothing moves and
    // nothing is marked as changed.
    EXPECT_EQ(MoveSelectionTo(OT_THINGS, nullptr, 13, 21, 8), 1) << "sets the reference point";
    EXPECT_EQ(MoveSelectionTo(OT_THINGS, list, 16, 24, 8), 0) << "reference point is (16, 24)";
    EXPECT_EQ(CurrentLevel().things[0], (Thing{100, 100, 0, 1, 7}));
    EXPECT_EQ(level.levelChanged, 0);
    // Snapped to (24, 16), the point is (8, -8) away from the last one, so the Thing goes from
    // (100, 100) to (108, 92). The Thing's own position is not snapped, only the point.
    EXPECT_EQ(MoveSelectionTo(OT_THINGS, list, 21, 19, 8), 1) << "to (24, 16)";
    EXPECT_EQ(CurrentLevel().things[0], (Thing{108, 92, 0, 1, 7}));
    EXPECT_EQ(MoveSelectionTo(OT_THINGS, list, 25, 17, 0), 1) << "step 0: no snapping";
    EXPECT_EQ(CurrentLevel().things[0], (Thing{109, 93, 0, 1, 7}));
    EXPECT_EQ(level.geometryChanged, 0);
    // Negative coordinates also snap to the nearest multiple: -13 is closer to -16 than to -8, and
    // -11 is closer to -8.
    EXPECT_EQ(MoveSelectionTo(OT_THINGS, nullptr, -13, -11, 8), 1);
    EXPECT_EQ(MoveSelectionTo(OT_THINGS, list, -16, -8, 0), 0) << "-13 and -11 snap to -16 and -8";
    ClearSelection(&list);

    // LineDefs 1 (Vertex 1-2) and 2 (Vertex 2-3) share Vertex 2.
    list = ListOf({1, 2});
    MoveSelectionTo(OT_LINEDEFS, nullptr, 0, 0, 0);
    EXPECT_EQ(MoveSelectionTo(OT_LINEDEFS, list, 8, -16, 0), 1);
    // Vertexes 1, 2 and 3 each move by (8, -16). If shared Vertex 2 moved once for each line it
    // would end at (144, 96) instead of (136, 112).
    std::vector<Vertex> expected = {{0, 0}, {8, 112}, {136, 112}, {136, -16}, {256, 128}, {256, 0}};
    EXPECT_EQ(CurrentLevel().vertexes, expected);
    EXPECT_EQ(level.geometryChanged, 1);
    EXPECT_EQ(level.minY, -16) << "the bounds follow the Vertexes";
    ClearSelection(&list);

    // A Sector moves every Vertex of its LineDefs, here those of the right room.
    SetUpLevel(TwoRooms());
    list = ListOf({1});
    MoveSelectionTo(OT_SECTORS, nullptr, 0, 0, 8);
    MoveSelectionTo(OT_SECTORS, list, 64, 0, 8);
    // Vertexes 2 to 5 move 64 to the right. Two of them belong to the shared wall, so the left
    // room, which is not selected, is stretched from 128 to 192 wide.
    expected = {{0, 0}, {0, 128}, {192, 128}, {192, 0}, {320, 128}, {320, 0}};
    EXPECT_EQ(CurrentLevel().vertexes, expected);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(CopyMove, RotateAndScaleAboutTheCentre) {
    FixtureLevel f;
    f.AddThing(0, 0).AddThing(10, 0);
    SetUpLevel(f);
    list = ListOf({0, 1});
    // A quarter turn takes the offsets (-5, 0) and (5, 0) to (0, -5) and (0, 5). Half a unit is
    // added before truncation, so -5 becomes -4.5 and then -4, while 5 becomes 5.5 and then 5.
    RotateScaleSelection(OT_THINGS, list, M_PI / 2, 1.0);
    EXPECT_EQ(Positions(CurrentLevel().things), (std::vector<Vertex>{{5, -4}, {5, 5}}))
        << "centre (5, 0); the offset -4.5 truncates to -4";
    EXPECT_EQ(level.geometryChanged, 0);
    ClearSelection(&list);

    // Turning by 0 still puts every Vertex on the nearest multiple of 8.
    f = FixtureLevel{};
    f.AddVertex(3, 3).AddVertex(13, 21).AddVertex(100, 100).Line(0, 1, -1, -1);
    SetUpLevel(f);
    list = ListOf({0});
    RotateScaleSelection(OT_LINEDEFS, list, 0.0, 1.0);
    // Truncation comes before the snap: -5 + 0.5 gives -4, so x goes from 3 to 8 - 4 = 4, and 4
    // rounds up to 8. That is why (3, 3) lands on (8, 8) and not on (0, 0). The Vertex at (100,
    // 100) is on no selected LineDef and stays off the grid.
    std::vector<Vertex> expected = {{8, 8}, {16, 24}, {100, 100}};
    EXPECT_EQ(CurrentLevel().vertexes, expected) << "centre (8, 12): offsets (-5,-9) and (5,9)";
    EXPECT_EQ(level.geometryChanged, 1);
    ClearSelection(&list);

    // Scaling a room by 2 about its centre.
    f = FixtureLevel{};
    f.Room({{0, 0}, {0, 64}, {64, 64}, {64, 0}});
    SetUpLevel(f);
    list = ListOf({0});
    RotateScaleSelection(OT_SECTORS, list, 0.0, 2.0);
    // The centre is (32, 32) and the corners lie 32 away from it on each axis; doubled to 64, that
    // gives -32 and 96.
    expected = {{-32, -32}, {-32, 96}, {96, 96}, {96, -32}};
    EXPECT_EQ(CurrentLevel().vertexes, expected);
    RotateScaleSelection(OT_SECTORS, nullptr, 1.0, 2.0);
    EXPECT_EQ(CurrentLevel().vertexes, expected) << "an empty list changes nothing";
    EXPECT_TRUE(LevelIsConsistent());
}

// A move whose difference does not fit 16 bits, or that would carry any object past them, is
// refused as a whole; up to the edge it is not.
TEST_F(CopyMove, AMovePastTheSixteenBitCoordinatesIsRefused) {
    const struct Case {
        const char* what;
        ObjectType kind;
        int16_t fromX, toX; // the reference point's x before and after
        bool refused;
    } cases[] = {
        // Things at x = 29000 (the first) and -29000: the first set to -29000 would carry the
        // other to -87000 (a wrapped difference took it to -21464).
        {"Things, a difference beyond 16 bits", OT_THINGS, 29000, -29000, true},
        {"Things, the first past the edge", OT_THINGS, 0, 4000, true},
        {"Things, up to the edge", OT_THINGS, 0, 3767, false},
        {"Vertexes", OT_VERTEXES, 0, -4000, true},
        {"LineDefs through their Vertexes", OT_LINEDEFS, 0, -4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel f;
        f.AddThing(29000, 0).AddThing(-29000, 0);
        f.AddVertex(29000, 0).AddVertex(-29000, 0).Line(0, 1, -1, -1);
        SetUpLevel(f);
        ScriptedUser& user = StartScriptedUser();
        list = ListOf({0, 1});
        if (c.kind == OT_LINEDEFS) list = ListOf({0});
        // The last argument, step 0, turns snapping off, so the difference is exactly toX - fromX.
        MoveSelectionTo(c.kind, nullptr, c.fromX, 0, 0);
        // The three results differ: -1 is a refused move, 1 a move made and 0 no move at all.
        EXPECT_EQ(MoveSelectionTo(c.kind, list, c.toX, 0, 0), c.refused ? -1 : 1);
        const FixtureLevel after = CurrentLevel();
        // A refusal has to leave every object alone, including those that would have fitted, and
        // must not mark the level as changed.
        if (c.refused) {
            EXPECT_EQ(after.things, f.things);
            EXPECT_EQ(after.vertexes, f.vertexes);
            EXPECT_EQ(level.levelChanged, 0);
            ASSERT_FALSE(user.said.empty());
            // rfind with position 0 can match only at the start, so this tests that the message
            // begins with the text and allows more after it.
            EXPECT_EQ(user.said.back().rfind(
                          "notice: Error: the move would carry objects beyond the map's edge.", 0),
                      0u)
                << user.said.back();
            // The reference point stays: a move back to it is no move.
            EXPECT_EQ(MoveSelectionTo(c.kind, list, c.fromX, 0, 0), 0);
        } else {
            // Both Things moved by 3767: 29000 reaches 32767, the largest 16-bit value, and -29000
            // becomes -25233.
            EXPECT_EQ(after.things[0].x, 32767);
            EXPECT_EQ(after.things[1].x, -25233);
        }
        StopScriptedUser();
        ClearSelection(&list);
    }
}
