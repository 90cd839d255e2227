// Geometry operations: reversing, dissolving, fusing, splitting, dividing, and their refusals.
#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "list_helpers.h"
#include "objects/checks.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/scripted_user.h"

using Numbers = std::vector<int16_t>;

namespace {

// The model's questions and notices go to a scripted user.
ScriptedUser* user = nullptr;

// Forgets the last refusal, what the user was told and the answers not asked for.
void ForgetRefusals() {
    // Both halves go together: Refused() reads the lines from lastRefusal and the tone from
    // user->said, so a tone left from an earlier refusal would hide that a later one came without
    // it.
    lastRefusal = {};
    user = &StartScriptedUser();
}

// Each test starts with an empty refusal, a fresh scripted user and questions answered yes. Tests
// that check the questions themselves set settings.expert to 0 and give their answers through
// Answer().
class Geometry : public ::testing::Test {
  protected:
    void SetUp() override {
        ForgetRefusals();
        settings.expert = 1; // questions answered yes
    }
    void TearDown() override {
        // settings is global, so the value set in SetUp would otherwise carry over into the next
        // test.
        settings.expert = 0;
        ClearSelection(&list);
        ClearLevel();
        StopScriptedUser();
    }
    // Operations that take the list by value leave it to the test, which clears it before building
    // another. Those that take its address may empty it or replace its entries.
    SelectionList list = nullptr;
};

// The last refusal's lines, noting it when the warning tone did not come with it.
std::string Refused() {
    std::string text = lastRefusal.line1;
    // A refusal of one line is returned without the separator, so the tests compare it as plain
    // text.
    if (lastRefusal.line2[0]) text += std::string(" / ") + lastRefusal.line2;
    bool toned = false;
    for (const std::string& said : user->said)
        toned |= said == "tone";
    // With no refusal the result is the empty string, tone or not, which is how a case expects
    // that nothing was said.
    if (!text.empty() && !toned) text += " (without the warning tone)";
    return text;
}

// Vertexes 0 (0,0) 1 (64,0) 2 (128,0) 3 (192,0) joined by LineDefs 0: 0-1, 1: 1-2, 2: 2-3, each
// with a SideDef facing Sector 0.
FixtureLevel Chain() {
    FixtureLevel f;
    f.AddSector();
    for (int16_t i = 0; i < 4; i++)
        f.AddVertex(int16_t(64 * i), 0);
    // LineDef n runs from Vertex n to n + 1 and has SideDef n, so the counts of LineDefs and
    // SideDefs start out equal.
    f.Line(0, 1, 0, -1).Line(1, 2, 0, -1).Line(2, 3, 0, -1);
    return f;
}

// Where a LineDef runs, as two positions.
std::pair<Vertex, Vertex> Ends(int16_t ld) {
    // Positions are compared rather than Vertex numbers because deleting a Vertex lowers the
    // numbers above it, while the places stay the same.
    const LineDef& l = level.linedefs[ld];
    return {level.vertexes[l.startVertex], level.vertexes[l.endVertex]};
}

// The number of the Sector found by a box of 8 by 8 units centred on the point. The tests pick
// points well away from walls.
int16_t SectorAt(int16_t x, int16_t y) {
    return FindObjectInBox(OT_SECTORS, int16_t(x - 4), int16_t(y - 4), int16_t(x + 4),
                           int16_t(y + 4));
}

} // namespace

TEST_F(Geometry, ReverseLineDefs) {
    SetUpLevel(TwoRooms());
    list = ListOf({2, 0});
    // With true, ends and SideDefs are both swapped: LineDef 2 goes from 2-3 with SideDefs 2, 3 to
    // 3-2 with SideDefs 3, 2, so each SideDef still faces the same room. LineDef 0 has one
    // SideDef, which moves to the second place and leaves -1 in the first.
    ReverseLineDefs(list, true);
    EXPECT_EQ(level.linedefs[2], (LineDef{3, 2, 4, 0, 0, 3, 2})) << "flipped, sides kept in place";
    EXPECT_EQ(level.linedefs[0], (LineDef{1, 0, 1, 0, 0, -1, 0}));
    EXPECT_EQ(SectorFacingSide(2, 1), 1) << "first side now faces the right room, as SideDef 3";
    // With false the ends stay at 3-2 and the SideDefs go from 3, 2 back to 2, 3, so each now
    // faces the opposite room.
    ReverseLineDefs(list, false);
    EXPECT_EQ(level.linedefs[2], (LineDef{3, 2, 4, 0, 0, 2, 3})) << "only the sides swapped";
    EXPECT_EQ(level.geometryChanged, 1);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, DissolveVertexesJoinsChains) {
    SetUpLevel(Chain());
    list = ListOf({1});
    // Vertex 1 ends LineDef 0 and starts LineDef 1. LineDef 0 takes over the far end at (128,0),
    // and LineDef 1 goes.
    DissolveVertexes(list);
    ASSERT_EQ(level.linedefCount, 2);
    EXPECT_EQ(Ends(0), (std::pair<Vertex, Vertex>{{0, 0}, {128, 0}})) << "one LineDef spans both";
    EXPECT_EQ(level.sidedefCount, 2) << "the removed LineDef's SideDef went with it";
    EXPECT_EQ(level.vertexCount, 3);
    EXPECT_TRUE(LevelIsConsistent());
    ClearSelection(&list);

    SetUpLevel(Chain());
    // Once Vertex 1 is deleted, the Vertex at (128,0) has number 1 and the one at (192,0) number
    // 2. An entry still read as 2 would name the end of the chain, which starts no LineDef, and
    // would be refused.
    list = ListOf({1, 2});
    DissolveVertexes(list);
    ASSERT_EQ(level.linedefCount, 1) << "the second Vertex was found under its lowered number";
    EXPECT_EQ(Ends(0), (std::pair<Vertex, Vertex>{{0, 0}, {192, 0}}));
    EXPECT_EQ(level.vertexCount, 2);
    EXPECT_STREQ(lastRefusal.line1, "");
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, DissolveVertexesRefusesWhereThreeLineDefsMeet) {
    FixtureLevel f = Chain();
    f.AddVertex(64, 64).Line(1, 4, 0, -1); // a second LineDef starting at Vertex 1
    SetUpLevel(f);
    // Each entry is judged by itself. Vertex 1 ends LineDef 0 but starts both 1 and 3, and Vertex
    // 0 starts LineDef 0 but ends none, so both are refused. Vertex 2 ends LineDef 1 and starts
    // LineDef 2, so it is dissolved in spite of the refusals before it.
    list = ListOf({1, 0, 2});
    DissolveVertexes(list);
    EXPECT_EQ(Refused(), "Cannot delete Vertex #0 and join the LineDefs / The Vertex must be the "
                         "start of one LineDef and the end of another one")
        << "Vertex 0 ends no LineDef; the last refusal is shown";
    EXPECT_EQ(level.vertexCount, 4) << "only Vertex 2 was dissolved";
    EXPECT_EQ(Ends(1), (std::pair<Vertex, Vertex>{{64, 0}, {192, 0}}));
    // This is the former LineDef 3 (1-4), which moved down to number 2 when the old LineDef 2 was
    // removed.
    EXPECT_EQ(level.linedefs[2].startVertex, 1) << "Vertex 1 still has its three LineDefs";
    EXPECT_TRUE(LevelIsConsistent());

    SetUpLevel(f);
    // Without this the refusal about Vertex 0 and its tone would still be there to be read below.
    ForgetRefusals();
    ClearSelection(&list);
    list = ListOf({1});
    DissolveVertexes(list);
    EXPECT_EQ(Refused(), "Cannot delete Vertex #1 and join the LineDefs / The Vertex must be the "
                         "start of one LineDef and the end of another one");
    EXPECT_EQ(CurrentLevel().linedefs, f.linedefs);
}

// The first entry of the list is the Vertex that stays; the others are deleted and their LineDefs
// attached to it. A LineDef whose two ends become the same Vertex is removed with its SideDef.
TEST_F(Geometry, FuseVertexes) {
    using Lines = std::vector<std::pair<Vertex, Vertex>>;
    struct Case {
        Numbers list;
        // Expected positions of the remaining LineDefs, in the order of their numbers. In the
        // second case Vertexes 1 and 0 go into Vertex 3 at (192,0), so LineDef 1 runs from (192,0)
        // back to (128,0).
        Lines ends;
        int16_t vertexes;
        const char* why;
    } cases[] = {
        {{1, 2},
         {{{0, 0}, {64, 0}}, {{64, 0}, {192, 0}}},
         3,
         "the two ends of one LineDef: it goes; LineDef 2 now starts at the Vertex that stays"},
        {{3, 1, 0},
         {{{192, 0}, {128, 0}}, {{128, 0}, {192, 0}}},
         2,
         "three into the first: LineDef 0 between two fused ones goes; the other two come to "
         "overlap (the check after a move fuses such LineDefs, not this)"},
        {{1, 2, 1},
         {{{0, 0}, {64, 0}}, {{64, 0}, {192, 0}}},
         3,
         "the Vertex that stays, listed twice, is not deleted"},
    };
    for (const Case& c : cases) {
        SetUpLevel(Chain());
        list = ListOf(c.list);
        // The call takes the address of the list because it frees the entries and sets the list to
        // null, so the next round can assign a new one.
        FuseVertexes(&list);
        EXPECT_EQ(list, nullptr) << c.why;
        Lines ends;
        for (int16_t ld = 0; ld < level.linedefCount; ld++)
            ends.push_back(Ends(ld));
        EXPECT_EQ(ends, c.ends) << c.why;
        EXPECT_EQ(level.vertexCount, c.vertexes) << c.why;
        // Every LineDef of the chain has exactly one SideDef, so equal counts mean that each
        // removed LineDef took its own along.
        EXPECT_EQ(level.sidedefCount, level.linedefCount) << c.why << ": SideDefs went along";
        EXPECT_TRUE(LevelIsConsistent()) << c.why;
    }

    SetUpLevel(Chain());
    // One entry leaves nothing to fuse. The level stays as it was, yet the list is emptied just as
    // after a success.
    list = ListOf({2});
    FuseVertexes(&list);
    EXPECT_EQ(Refused(), "You must select at least two vertices");
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(CurrentLevel().linedefs, Chain().linedefs);
}

TEST_F(Geometry, VertexDraggedOntoAnotherIsFusedIntoTheOneThatStayed) {
    // A room, and a loose LineDef 4-5 whose end Vertex 5 is dragged onto corner 3 (128, 0).
    FixtureLevel f;
    // Room() numbers its walls after its corners: LineDef n starts at the room's corner n, and the
    // last one closes the ring, here 3-0. The next LineDef added is therefore number 4.
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    f.AddVertex(200, 0).AddVertex(300, 0).Line(4, 5, -1, -1);
    f.vertexes[5] = {128, 0};
    SetUpLevel(f);
    list = ListOf({5});
    // The result is 1 when a case to handle was found and 0 when there was none; it does not tell
    // whether the level was changed.
    EXPECT_EQ(CheckMovedVertexes(&list), 1);
    EXPECT_EQ(level.vertexCount, 5) << "one Vertex fused away";
    EXPECT_EQ(CurrentLevel().linedefs[4].endVertex, 3)
        << "the moved Vertex became the one not moved";
    EXPECT_EQ(Entries(list), (Numbers{3})) << "the list names the Vertex that stayed";
    EXPECT_TRUE(LevelIsConsistent());

    // Nothing to do: result 0, nothing changes.
    f.vertexes[5] = {400, 400};
    SetUpLevel(f);
    ClearSelection(&list);
    list = ListOf({5});
    EXPECT_EQ(CheckMovedVertexes(&list), 0);
    EXPECT_EQ(level.levelChanged, 0);
}

// The answers to the next questions ('y' or 'n' each); the user says no once they are used up.
void Answer(const char* answers) {
    // The old answers are replaced, not added to. Asking uses them up, so the number left
    // afterwards shows how many questions were not asked.
    user->answers.clear();
    for (const char* a = answers; *a; a++)
        user->answers.push_back(*a == 'y');
}

TEST_F(Geometry, CheckMovedVertexesAsksOncePerPassAndANoEndsIt) {
    // SetUp turned expert on, which would answer the questions without using the scripted answers.
    settings.expert = 0;
    // Vertexes 4 and 5 of loose LineDefs are dropped onto corners 3 and 0 of a room.
    FixtureLevel f;
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    f.AddVertex(200, 0).AddVertex(300, 0).AddVertex(400, 400).Line(4, 6, -1, -1).Line(5, 6, -1, -1);
    f.vertexes[4] = {128, 0};
    f.vertexes[5] = {0, 0};
    SetUpLevel(f);
    // Both entries need fusing: 4 into corner 3 and 5 into corner 0. One question covers the two
    // of them, so a single no leaves both where they were dropped.
    list = ListOf({4, 5});
    Answer("n");
    EXPECT_EQ(CheckMovedVertexes(&list), 1) << "a case was found, though refused";
    EXPECT_EQ(CurrentLevel().vertexes, f.vertexes) << "a no ends the whole operation";
    ClearSelection(&list);

    SetUpLevel(f);
    list = ListOf({4, 5});
    Answer("yn"); // a second question would be answered no and leave Vertex 5 alone
    EXPECT_EQ(CheckMovedVertexes(&list), 1);
    // Seven Vertexes, four corners and three of the loose LineDefs, less the two that were fused.
    EXPECT_EQ(level.vertexCount, 5) << "both dropped Vertexes fused after one question";
    EXPECT_EQ(user->answers.size(), 1u) << "the second answer was not asked for";
}

TEST_F(Geometry, ANoToSuperimposedLineDefsSkipsOnlyThatPair) {
    settings.expert = 0;
    // Once Vertex 2 is fused into Vertex 0, LineDefs 0 (0-1), 1 (1-0) and 2 (0-1) coincide.
    FixtureLevel f;
    f.AddSector().AddSector();
    f.AddVertex(0, 0).AddVertex(0, 64).AddVertex(0, 0);
    f.Line(0, 1, 0, -1).Line(1, 2, 1, -1).Line(2, 1, 0, -1);
    SetUpLevel(f);
    list = ListOf({2});
    Answer("yny"); // fuse the Vertexes; keep the pair 0, 1; merge the pair 0, 2
    EXPECT_EQ(CheckMovedVertexes(&list), 1);
    // LineDef 2 was merged into LineDef 0 and is gone, so there is no third question about the
    // pair 1, 2.
    ASSERT_EQ(level.linedefCount, 2);
    // LineDefs 0 and 2 run the same way, so 0 already has a SideDef on that side and gains no
    // second one. Its flags therefore stay 1.
    EXPECT_EQ(level.linedefs[0], (LineDef{0, 1, 1, 0, 0, 0, -1}));
    EXPECT_EQ(level.linedefs[1], (LineDef{1, 0, 1, 0, 0, 1, -1}));
    EXPECT_EQ(user->answers.size(), 0u) << "every answer was asked for";
}

TEST_F(Geometry, VertexDroppedOnALineDefCutsIt) {
    // Vertex 5, the end of a loose LineDef, lies 2 units above the bottom wall 3-0 of a room.
    FixtureLevel f;
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    f.AddVertex(64, -64).AddVertex(64, 2).Line(4, 5, -1, -1);
    SetUpLevel(f);
    list = ListOf({5});
    // The wall is bent to the Vertex, not the Vertex moved to the wall: the cut lies at (64,2),
    // although the wall ran along y = 0.
    EXPECT_EQ(CheckMovedVertexes(&list), 1);
    ASSERT_EQ(level.linedefCount, 6);
    EXPECT_EQ(Ends(3), (std::pair<Vertex, Vertex>{{128, 0}, {64, 2}})) << "now ends at Vertex 5";
    EXPECT_EQ(Ends(5), (std::pair<Vertex, Vertex>{{64, 2}, {0, 0}})) << "the copy goes on";
    // Four SideDefs of the room plus one copy. The two pieces do not share a SideDef, so a later
    // change to one leaves the other alone.
    ASSERT_EQ(level.sidedefCount, 5);
    EXPECT_EQ(level.linedefs[5].firstSideDef, 4) << "a copy of the SideDef";
    EXPECT_EQ(level.sidedefs[4], level.sidedefs[3]);
    EXPECT_EQ(level.linedefs[5].secondSideDef, -1);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, OppositeOneSidedLineDefsFuseIntoOneTwoSidedLineDef) {
    // Two rooms built apart: the right one's left wall (Vertexes 4, 5) is dragged onto the left
    // room's right wall (Vertexes 2, 3). The walls then run between the same Vertexes in
    // opposite directions, each with one side.
    FixtureLevel f;
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});     // Sector 0, LineDef 2: 2-3
    f.Room({{136, 0}, {136, 128}, {256, 128}, {256, 0}}); // Sector 1, LineDef 4: 4-5
    // Two flags are set so that the result shows the whole value being replaced: merely adding 4
    // would give 37 and not 4.
    f.linedefs[2].flags = 1 | 32;
    f.vertexes[4] = {128, 0};
    f.vertexes[5] = {128, 128};
    SetUpLevel(f);
    list = ListOf({4, 5});
    EXPECT_EQ(CheckMovedVertexes(&list), 1);
    // Vertex 4 went into corner 3 and Vertex 5 into corner 2, which leaves six of the eight.
    EXPECT_EQ(level.vertexCount, 6);
    ASSERT_EQ(level.linedefCount, 7) << "one of the two walls is gone";
    const LineDef& wall = level.linedefs[2];
    EXPECT_EQ(wall.flags, 4) << "exactly the two-sided flag";
    EXPECT_EQ(level.sidedefs[wall.firstSideDef].sector, 0);
    ASSERT_GE(wall.secondSideDef, 0);
    EXPECT_EQ(level.sidedefs[wall.secondSideDef].sector, 1);
    // The SideDef of the removed wall becomes the second side of the one that stays, so all 4 + 4
    // are still in use.
    EXPECT_EQ(level.sidedefCount, 8) << "no SideDef lost";
    EXPECT_EQ(SectorAt(64, 64), 0);
    EXPECT_EQ(SectorAt(192, 64), 1);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, ThreeSuperimposedLineDefsBecomeOne) {
    // Vertex 2 lies on Vertex 0; once fused, LineDefs 0 (0-1), 1 (1-0) and 2 (0-1) coincide.
    FixtureLevel f;
    f.AddSector().AddSector();
    f.AddVertex(0, 0).AddVertex(0, 64).AddVertex(0, 0);
    f.Line(0, 1, 0, -1).Line(1, 2, 1, -1).Line(2, 1, 0, -1);
    SetUpLevel(f);
    list = ListOf({2});
    EXPECT_EQ(CheckMovedVertexes(&list), 1);
    // Removing LineDef 1 moves LineDef 2 down to its number. The comparison has to look at number
    // 1 again, or the third LineDef would be passed over.
    ASSERT_EQ(level.linedefCount, 1) << "LineDef 2, renumbered to 1, was compared next";
    EXPECT_EQ(level.linedefs[0], (LineDef{0, 1, 4, 0, 0, 0, 1}))
        << "the opposite one's side became the second side";
    // LineDef 2 runs the same way as LineDef 0, whose first side is taken, so its SideDef has no
    // place to go.
    ASSERT_EQ(level.sidedefCount, 2) << "the third LineDef's SideDef went with it";
    EXPECT_EQ(level.sidedefs[1].sector, 1);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, HalveLineDefsPutsTheNewVertexOnTheGrid) {
    FixtureLevel f;
    // The length of 20 puts the middle at x = 10, off the grid of 8, so the rounding shows.
    f.AddSector().AddSector().AddVertex(0, 0).AddVertex(20, 0).Line(0, 1, 0, 1);
    SetUpLevel(f);
    list = ListOf({0});
    HalveLineDefs(list);
    ASSERT_EQ(level.vertexCount, 3);
    EXPECT_EQ(level.vertexes[2], (Vertex{8, 0})) << "(10, 0) rounded down";
    EXPECT_EQ(Ends(0), (std::pair<Vertex, Vertex>{{0, 0}, {8, 0}}));
    EXPECT_EQ(Ends(1), (std::pair<Vertex, Vertex>{{8, 0}, {20, 0}}));
    // The second piece gets copies of SideDefs 0 and 1 in the same order, as numbers 2 and 3, so
    // each side keeps its Sector along the whole length.
    EXPECT_EQ(level.linedefs[1].firstSideDef, 2);
    EXPECT_EQ(level.linedefs[1].secondSideDef, 3);
    EXPECT_EQ(level.sidedefs[3].sector, 1);
    EXPECT_EQ(level.linedefs[1].flags, 4);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, DivideSectorMakesTwoRooms) {
    FixtureLevel f;
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    SetUpLevel(f);
    // The walk goes 0-1-2 along LineDefs 0 and 1, whose SideDefs get the new Sector 1. The divider
    // runs from 0 to 2, so its right, or first, side is the lower right part that stays Sector 0.
    DivideSector(0, 2);
    const HeldLevel held;
    ASSERT_EQ(level.sectorCount, 2);
    ASSERT_EQ(level.linedefCount, 5);
    const LineDef& divider = level.linedefs[4];
    EXPECT_EQ(divider.startVertex, 0);
    EXPECT_EQ(divider.endVertex, 2);
    EXPECT_EQ(divider.flags, 4);
    EXPECT_EQ(level.sidedefs[divider.firstSideDef].sector, 0) << "first side: the old Sector";
    EXPECT_EQ(level.sidedefs[divider.secondSideDef].sector, 1);
    // Two characters are compared, the dash and the zero after it, so a longer name that begins
    // with a dash does not pass.
    EXPECT_EQ(std::string(level.sidedefs[divider.firstSideDef].normalTexture, 2),
              std::string("-\0", 2));
    EXPECT_EQ(SectorAt(32, 96), 1) << "the walked part, upper left";
    EXPECT_EQ(SectorAt(96, 32), 0);
    EXPECT_EQ(level.sectors[1], level.sectors[0]) << "the new Sector copies the old";
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, DivideSectorCarriesIslandsOver) {
    // A wide room with a pillar in its right half; dividing it by a wall from the top middle to
    // the bottom middle puts the pillar in the new part.
    FixtureLevel f;
    f.AddSector();
    f.AddVertex(0, 0).AddVertex(0, 256).AddVertex(256, 256).AddVertex(512, 256);
    f.AddVertex(512, 0).AddVertex(256, 0);
    for (int16_t i = 0; i < 6; i++)
        f.Line(i, int16_t((i + 1) % 6), 0, -1);
    // These corners go counter-clockwise, unlike those of the room. The first side of a LineDef is
    // on its right, so the pillar's sides face outward into the room.
    f.AddVertex(350, 100).AddVertex(400, 100).AddVertex(400, 150).AddVertex(350, 150);
    for (int16_t i = 0; i < 4; i++)
        f.Line(int16_t(6 + i), int16_t(6 + (i + 1) % 4), 0, -1);
    SetUpLevel(f);
    DivideSector(5, 2); // walks 5-0-1-2: the left half becomes the new Sector
    EXPECT_EQ(SectorAt(100, 128), 1);
    EXPECT_EQ(SectorAt(300, 128), 0);
    for (int16_t ld = 6; ld < 10; ld++)
        EXPECT_EQ(level.sidedefs[level.linedefs[ld].firstSideDef].sector, 0) << "pillar " << ld;

    SetUpLevel(f);
    // The walk covers LineDefs 2, 3 and 4 and does not touch the pillar. Its four LineDefs must be
    // given the new Sector separately, or they would stand in Sector 1 with sides that still name
    // Sector 0.
    DivideSector(2, 5); // walks 2-3-4-5: the right half, with the pillar, becomes new
    EXPECT_EQ(SectorAt(100, 128), 0);
    EXPECT_EQ(SectorAt(300, 128), 1);
    for (int16_t ld = 6; ld < 10; ld++)
        EXPECT_EQ(level.sidedefs[level.linedefs[ld].firstSideDef].sector, 1) << "pillar " << ld;
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, DivideSectorRefusals) {
    FixtureLevel rooms;
    rooms.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});     // Sector 0: Vertexes 0-3
    rooms.Room({{256, 0}, {256, 128}, {384, 128}, {384, 0}}); // Sector 1: Vertexes 4-7
    rooms.AddVertex(64, 64);                                  // 8: loose, inside room 0
    rooms.AddVertex(-64, 200).AddVertex(-32, 300);            // 9, 10: outside
    // A copy, so that removing the wall leaves the other cases with a closed room 0.
    FixtureLevel open = rooms;
    open.linedefs.erase(open.linedefs.begin() + 1); // room 0 loses its top wall 1-2
    struct Case {
        const FixtureLevel* level;
        int16_t a, b;
        std::string message;
    } cases[] = {
        {&rooms, 9, 10, "There is no Sector between Vertex #9 and Vertex #10"},
        {&rooms, 0, 8, "Vertex #8 is not on the same Sector (#0) as Vertex #0"},
        {&rooms, 8, 1,
         "Cannot find a closed path from Vertex #8 to Vertex #1 / There is no SideDef starting "
         "from Vertex #8 on Sector #0"},
        {&open, 0, 2,
         "Cannot find a closed path from Vertex #0 to Vertex #2 / Check if Sector #0 is closed "
         "(cannot go past Vertex #1)"},
    };
    for (const Case& c : cases) {
        SetUpLevel(*c.level);
        ForgetRefusals();
        // The order of the two Vertexes matters, as the walk starts at the first. From 0 it goes
        // round the room without meeting 8, while from 8 it cannot take a first step, hence the
        // different messages for the same loose Vertex.
        DivideSector(c.a, c.b);
        EXPECT_EQ(Refused(), c.message);
        EXPECT_EQ(CurrentLevel().linedefs, c.level->linedefs) << "nothing changes";
        EXPECT_EQ(level.sectorCount, int16_t(c.level->sectors.size()));
    }
}

TEST_F(Geometry, DivideSectorEndsAWalkThatRunsIntoALoop) {
    // From Vertex 4 a LineDef leads into a triangle 5-6-7 whose sides all face the room: the
    // walk would go round the triangle for ever, never back at 4 nor at corner 2.
    FixtureLevel f;
    f.Room({{0, 0}, {0, 256}, {256, 256}, {256, 0}});
    f.AddVertex(64, 64).AddVertex(100, 100).AddVertex(100, 150).AddVertex(150, 150);
    // The triangle closes at 5 and not at the start: the walk goes 4, 5, 6, 7, 5 and so on. Coming
    // back to the start cannot be the only thing that ends it.
    f.Line(4, 5, 0, -1).Line(5, 6, 0, -1).Line(6, 7, 0, -1).Line(7, 5, 0, -1);
    SetUpLevel(f);
    DivideSector(4, 2);
    EXPECT_EQ(Refused(), "Vertex #2 is not on the same Sector (#0) as Vertex #4");
    EXPECT_EQ(CurrentLevel().linedefs, f.linedefs);
}

TEST_F(Geometry, DivideSectorAtLineDefs) {
    FixtureLevel f;
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    f.Room({{256, 0}, {256, 128}, {384, 128}, {384, 0}});
    SetUpLevel(f);
    DivideSectorAtLineDefs(0, 2); // left and right walls of room 0
    EXPECT_EQ(level.vertexCount, 10);
    EXPECT_EQ(level.vertexes[8], (Vertex{128, 64})) << "on LineDef 2, halved first";
    EXPECT_EQ(level.vertexes[9], (Vertex{0, 64}));
    EXPECT_EQ(level.sectorCount, 3);
    EXPECT_NE(SectorAt(64, 32), SectorAt(64, 96));
    // Either half may be the new Sector 2, so only the sum is fixed. The check before it is needed
    // because 1 + 1 would give 2 as well.
    EXPECT_EQ(SectorAt(64, 32) + SectorAt(64, 96), 0 + 2);
    EXPECT_TRUE(LevelIsConsistent());

    SetUpLevel(f);
    DivideSectorAtLineDefs(0, 5);
    EXPECT_EQ(Refused(), "LineDefs #0 and #5 are not adjacent to the same Sector");
    EXPECT_EQ(CurrentLevel().linedefs, f.linedefs);
    // Still eight Vertexes: the refusal comes before either LineDef is halved.
    EXPECT_EQ(level.vertexCount, 8);
}

TEST_F(Geometry, FuseSectorsKeepsTheFirstUnderItsNewNumber) {
    FixtureLevel f;
    for (int i = 0; i < 6; i++)
        f.AddSector();
    // Marks the Sector that stays, so it can be recognised once its number has changed.
    f.sectors[5].lightLevel = 55;
    for (int16_t s : {0, 2, 5, 2, 3})
        f.sidedefs.push_back(FixtureSideDef(s));
    SetUpLevel(f);
    list = ListOf({5, 2});
    FuseSectors(&list);
    EXPECT_EQ(Entries(list), (Numbers{4}));
    EXPECT_EQ(level.sectorCount, 5);
    EXPECT_EQ(CurrentLevel().sectors[4].lightLevel, 55);
    std::vector<int16_t> sectors;
    for (const SideDef& s : CurrentLevel().sidedefs)
        sectors.push_back(s.sector);
    // Sector 5 is kept and 2 deleted, so every number above 2 drops by one: 5 becomes 4 and 3
    // becomes 2. SideDefs of Sector 2 follow the kept one to 4, and 0 is not affected.
    EXPECT_EQ(sectors, (Numbers{0, 4, 4, 4, 2}));
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Geometry, DissolveLineDefsMergesTheSectorsOnBothSides) {
    SetUpLevel(TwoRooms());
    list = ListOf({2});
    DissolveLineDefs(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(level.linedefCount, 6);
    EXPECT_EQ(level.sectorCount, 1);
    // The two SideDefs of the removed LineDef go with it, 8 - 2 = 6, and those of Sector 1 now
    // name Sector 0.
    EXPECT_EQ(level.sidedefCount, 6);
    for (const SideDef& s : CurrentLevel().sidedefs)
        EXPECT_EQ(s.sector, 0);
    EXPECT_TRUE(LevelIsConsistent());

    FixtureLevel same = TwoRooms();
    // SideDef 3 is the second side of LineDef 2, so both its sides now name Sector 0. There is
    // nothing to merge, and deleting a Sector here would take away the one that should stay.
    same.sidedefs[3].sector = 0;
    SetUpLevel(same);
    list = ListOf({2});
    DissolveLineDefs(&list);
    EXPECT_EQ(level.linedefCount, 6);
    EXPECT_EQ(level.sectorCount, 2) << "the same Sector on both sides stays";

    FixtureLevel unbound = TwoRooms();
    unbound.sidedefs[3].sector = -1;
    struct Case {
        FixtureLevel level;
        Numbers list;
        std::string message;
    } cases[] = {
        {TwoRooms(), {2, 0}, "ERROR: LineDef #0 has only one side"},
        {unbound,
         {2},
         "ERROR: LineDef #2 has two sides, but one / side is not bound to any Sector"},
    };
    // LineDef 2 in the first case could be dissolved by itself. It stays because LineDef 0 in the
    // same list cannot be, so the entries have to be checked before the first removal.
    for (const Case& c : cases) {
        SetUpLevel(c.level);
        ForgetRefusals();
        ClearSelection(&list);
        list = ListOf(c.list);
        DissolveLineDefs(&list);
        EXPECT_EQ(Refused(), c.message);
        EXPECT_EQ(CurrentLevel().linedefs, c.level.linedefs) << "the whole operation is refused";
        EXPECT_EQ(level.sectorCount, 2);
    }
}

TEST_F(Geometry, ConstructionsRefuseThroughTheRefusalAndChangeNothing) {
    struct Case {
        const char* name;
        bool sector; // BuildSector on LineDefs, else DrawLineDefs through Vertexes
        Numbers list;
        std::string message;
    } cases[] = {
        {"a LineDef with two sides gets no Sector",
         true,
         {6, 2},
         "Error: cannot add the new Sector / LineDef #2 already has two SideDefs"},
        {"one Vertex draws nothing", false, {3}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpLevel(TwoRooms());
        ForgetRefusals();
        ClearSelection(&list);
        list = ListOf(c.list);
        const FixtureLevel before = CurrentLevel();
        EXPECT_EQ(c.sector ? BuildSector(&list) : DrawLineDefs(&list, true), -1);
        EXPECT_EQ(Refused(), c.message);
        // A refusal leaves the list usable for another try, in contrast to FuseVertexes(), which
        // empties it even when it refuses.
        EXPECT_EQ(Entries(list), c.list) << "the selection stays";
        // LineDef 6 comes before the refused LineDef 2, so anything already added for it would
        // show up here.
        ExpectSameRecords(before, CurrentLevel());
    }
}

TEST_F(Geometry, DrawLineDefsTakesExistingLineDefsAndClosesThePolygon) {
    SetUpLevel(TwoRooms());
    list = ListOf({4, 2, 1}); // marked 1, 2, 4: LineDefs 1 (1-2) and 4 (2-4) exist
    EXPECT_EQ(DrawLineDefs(&list, true), 7) << "the closing LineDef from 1 to 4 is new";
    // The Vertexes in the list have been replaced by the LineDefs of the polygon, existing and new
    // alike, ready to be passed to BuildSector().
    EXPECT_EQ(Entries(list), (Numbers{4, 1, 7}));
    ASSERT_EQ(level.linedefCount, 8);
    EXPECT_EQ(level.linedefs[7].startVertex, 4);
    EXPECT_EQ(level.linedefs[7].endVertex, 1);
}

// A room drawn through its corners (Ins with Shift) and given a Sector (Ins): the Sector lies
// inside whichever way the room was drawn, and the closed-Sector check finds nothing.
TEST_F(Geometry, ASectorBuiltOnADrawnRoomLiesInsideItEitherWay) {
    const struct {
        const char* what;
        std::vector<Vertex> corners; // in the order they are marked
    } cases[] = {
        {"square, clockwise", {{0, 0}, {0, 256}, {256, 256}, {256, 0}}},
        {"square, counter-clockwise", {{0, 0}, {256, 0}, {256, 256}, {0, 256}}},
        {"L shape, counter-clockwise",
         {{0, 0}, {256, 0}, {256, 128}, {128, 128}, {128, 256}, {0, 256}}},
        {"L shape, clockwise", {{0, 0}, {0, 256}, {128, 256}, {128, 128}, {256, 128}, {256, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel f;
        for (const Vertex& v : c.corners)
            f.AddVertex(v.x, v.y);
        SetUpLevel(f);
        ClearSelection(&list);
        for (int16_t n = 0; n < int16_t(c.corners.size()); n++)
            SelectObject(&list, n); // the last marked first, as marking makes the list
        // On success the list holds the drawn LineDefs, so the next call takes it as it is.
        ASSERT_GE(DrawLineDefs(&list, true), 0);
        const int16_t sector = BuildSector(&list);
        ASSERT_EQ(sector, 0);
        EXPECT_TRUE(UnclosedSectorFindings().empty());
        // Each LineDef's first side, on its right, faces into the room.
        for (int16_t n = 0; n < level.linedefCount; n++) {
            const LineDef& l = level.linedefs[n];
            ASSERT_GE(l.firstSideDef, 0);
            EXPECT_EQ(level.sidedefs[l.firstSideDef].sector, sector);
            const Vertex &a = level.vertexes[l.startVertex], &b = level.vertexes[l.endVertex];
            // A point beside the middle of the LineDef, a sixteenth of its length to the right.
            // From (0,0) to (0,256) it is (16,128), inside the square; from (0,0) to (256,0) it is
            // (128,-16), outside, so a room drawn that way round passes only if its LineDefs were
            // turned.
            const int32_t x = (a.x + b.x) / 2 + (b.y - a.y) / 16,
                          y = (a.y + b.y) / 2 - (b.x - a.x) / 16;
            // The six-cornered case is the L shape, whose upper right quarter, above 128 both
            // ways, is not part of the room. A wrong side at (192,136) would otherwise pass for
            // inside.
            EXPECT_TRUE(x > 0 && y > 0 && x < 256 && y < 256 &&
                        !(x > 128 && y > 128 && c.corners.size() == 6))
                << "LineDef #" << n << " faces (" << x << ", " << y << ")";
        }
        EXPECT_TRUE(LevelIsConsistent());
    }
}
