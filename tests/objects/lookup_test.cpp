// Object look-ups: the object under the pointer, box selections, facing Sectors, positions, tags.
#include <gtest/gtest.h>

#include "list_helpers.h"
#include "objects/selection.h"
#include "support/level_fixture.h"

using Numbers = std::vector<int16_t>;

namespace {

// The tests install levels with SetUpLevel, often several within one body, so the fixture only has
// to clear the last one.
class Lookup : public ::testing::Test {
  protected:
    void TearDown() override { ClearLevel(); }
};

// A big room far from its walls, with a square pillar inside whose sides face outward, into the
// room (a pillar's LineDefs run counter-clockwise so that their first sides face the room).
FixtureLevel RoomWithPillar() {
    // Room takes Vertexes 0 to 3, so the pillar's corners are Vertexes 4 to 7. The modulo closes
    // the loop: for i = 3 the LineDef runs from Vertex 7 back to Vertex 4. The last argument, -1,
    // leaves the inside of the pillar without a Sector.
    FixtureLevel f;
    f.Room({{0, 0}, {0, 1024}, {1024, 1024}, {1024, 0}}); // Sector 0, LineDefs 0-3
    f.AddVertex(400, 400).AddVertex(600, 400).AddVertex(600, 600).AddVertex(400, 600);
    for (int16_t i = 0; i < 4; i++)
        f.Line(int16_t(4 + i), int16_t(4 + (i + 1) % 4), 0, -1);
    return f;
}

} // namespace

TEST_F(Lookup, LineDefTouchesBox) {
    // The box is always (0,0)-(10,10). The two corner cases differ only in which side of (0,0)
    // they pass: points of the first have x + y = -5 and miss the box, points of the second have x
    // + y = 5 and enter it between (0,5) and (5,0).
    struct Case {
        Vertex start, end;
        int16_t expected;
        const char* why;
    } cases[] = {
        {{5, 5}, {100, 100}, 1, "start inside"},
        {{-100, 3}, {-1, 3}, 0, "left of the box"},
        {{-100, 0}, {0, 0}, 1, "end on the corner"},
        {{-100, 5}, {100, 5}, 1, "crosses left and right edges"},
        {{5, -100}, {5, 100}, 1, "crosses bottom and top edges"},
        {{-10, 5}, {5, -10}, 0, "passes the corner outside"},
        {{-10, 15}, {15, -10}, 1, "cuts the corner"},
        {{11, -50}, {11, 50}, 0, "just right of the box"},
        {{10, -50}, {10, 50}, 1, "along the right edge"},
        {{-50, 20}, {50, 20}, 0, "above the box"},
    };
    for (const Case& c : cases) {
        FixtureLevel f;
        // The LineDef has no SideDef on either side, since only its geometry matters here.
        f.AddVertex(c.start.x, c.start.y).AddVertex(c.end.x, c.end.y).Line(0, 1, -1, -1);
        SetUpLevel(f);
        EXPECT_EQ(LineDefTouchesBox(0, 0, 0, 10, 10), c.expected)
            << c.why << ": " << c.start << " to " << c.end;
    }
    // Across the whole map the crossing's product needs more than 32 bits.
    FixtureLevel f;
    // The LineDef spans 65000 units each way and the box starts 31990 + 32500 = 64490 units from
    // its start. A product of two such distances is about 4.19 billion, beyond the signed 32-bit
    // limit of 2147483647.
    f.AddVertex(-32500, -32500).AddVertex(32500, 32500).Line(0, 1, -1, -1);
    SetUpLevel(f);
    EXPECT_EQ(LineDefTouchesBox(0, 31990, 31990, 32010, 32010), 1);
}

TEST_F(Lookup, FindObjectInBoxTakesTheLowestNumberWithInclusiveBounds) {
    FixtureLevel f;
    // All three LineDefs use the Vertexes above: 0 runs (50,50)-(20,20), 1 runs (50,50)-(10,10)
    // and 2 runs (10,10)-(12,14). LineDefs 0 and 1 overlap from (20,20) on, which lets the LineDef
    // checks tell the lowest number from a later match.
    f.AddVertex(50, 50).AddVertex(10, 10).AddVertex(12, 14).AddVertex(20, 20);
    f.Line(0, 3, -1, -1).Line(0, 1, -1, -1).Line(1, 2, -1, -1);
    f.AddThing(30, 30).AddThing(14, 10).AddThing(14, 12);
    SetUpLevel(f);
    // Corners come in any order.
    EXPECT_EQ(FindObjectInBox(OT_VERTEXES, 14, 14, 10, 10), 1);
    EXPECT_EQ(FindObjectInBox(OT_VERTEXES, 12, 14, 12, 14), 2) << "a Vertex on the border";
    EXPECT_EQ(FindObjectInBox(OT_VERTEXES, 0, 0, 9, 9), -1);
    // Thing 2 lies exactly on the corner (14,12), while Thing 1 at (14,10) is below the box. The
    // next box holds both, so the lower number is expected.
    EXPECT_EQ(FindObjectInBox(OT_THINGS, 14, 12, 18, 18), 2);
    EXPECT_EQ(FindObjectInBox(OT_THINGS, 10, 8, 14, 12), 1);
    EXPECT_EQ(FindObjectInBox(OT_LINEDEFS, 34, 30, 38, 34), 0) << "LineDef 0 runs through";
    // LineDef 0 ends at (20,20) and stays clear of this box. LineDefs 1 and 2 both pass through
    // it, so 1 is expected.
    EXPECT_EQ(FindObjectInBox(OT_LINEDEFS, 11, 9, 13, 16), 1);
    EXPECT_EQ(FindObjectInBox(OT_LINEDEFS, 60, 0, 70, 10), -1);
    EXPECT_EQ(FindObjectInBox(OT_SIDEDEFS, 0, 0, 100, 100), -1);
    EXPECT_EQ(FindObjectInBox(OT_NODES, 0, 0, 100, 100), -1);
}

TEST_F(Lookup, FindObjectInBoxFindsTheSectorUnderThePointer) {
    SetUpLevel(TwoRooms());
    struct Case {
        int16_t x, y, expected;
        const char* why;
    } cases[] = {
        {64, 64, 0, "left room"},
        {192, 64, 1, "right room"},
        {127, 100, 0, "just left of the shared wall"},
        {300, 64, -1, "right of the level: no LineDef to the right"},
        {-50, 64, -1, "left of the level: the left wall has no second side"},
        {64, 200, -1, "above the level"},
    };
    // Each box is 8 units wide with the case's point at its centre, and the centre alone decides
    // the Sector. For x = 127 the box spans 123 to 131 and straddles the shared wall at 128, yet
    // the left room is expected.
    for (const Case& c : cases)
        EXPECT_EQ(FindObjectInBox(OT_SECTORS, int16_t(c.x - 4), int16_t(c.y - 4), int16_t(c.x + 4),
                                  int16_t(c.y + 4)),
                  c.expected)
            << c.why << " at (" << c.x << "," << c.y << ")";

    SetUpLevel(RoomWithPillar());
    // The centre is (100,804). The pillar only covers y from 400 to 600, so looking right from
    // there the first LineDef met is the room's wall at x = 1024.
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, 96, 800, 104, 808), 0) << "far from every LineDef";
    // From the centre (204,504) the nearest LineDef to the right is the pillar's side at x = 400,
    // whose first side faces the room.
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, 200, 500, 208, 508), 0) << "left of the pillar";
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, 496, 496, 504, 504), -1)
        << "inside the pillar: its wall has no side toward the inside";

    // Near the top of the coordinate range the box centre must not wrap around.
    FixtureLevel far;
    // The centre is 32000, but the sum of the box edges, 31996 + 32004 = 64000, does not fit in 16
    // bits. Wrapped, it would be -1536 and put the centre at -768, outside the room.
    far.Room({{31000, 31000}, {31000, 32700}, {32700, 32700}, {32700, 31000}});
    SetUpLevel(far);
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, 31996, 31996, 32004, 32004), 0);
}

TEST_F(Lookup, SectorRayTiesGoToTheLowerLineDef) {
    // Two LineDefs of different rooms overlap exactly; the first one found wins.
    FixtureLevel f;
    // LineDefs 0 and 1 both join (100,0) and (100,100), to the right of the box centre (50,50).
    // Their first sides belong to Sectors 1 and 0 respectively, so the answer shows which LineDef
    // was used.
    f.AddSector().AddSector();
    f.AddVertex(0, 0).AddVertex(0, 100).AddVertex(100, 100).AddVertex(100, 0);
    f.Line(3, 2, 1, -1).Line(3, 2, 0, -1).Line(0, 1, -1, -1);
    SetUpLevel(f);
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, 40, 40, 60, 60), -1)
        << "LineDefs 0 and 1 run upward, so the centre faces their missing second side";
    // Swapping the ends makes both LineDefs run downward, which turns their first sides toward the
    // centre. SideDefs 0 and 1 stay in place, so a result of 0 would mean that the higher LineDef
    // had won the tie.
    f.linedefs[0] = {2, 3, 1, 0, 0, 0, -1};
    f.linedefs[1] = {2, 3, 1, 0, 0, 1, -1};
    SetUpLevel(f);
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, 40, 40, 60, 60), 1) << "LineDef 0 faces Sector 1";
}

TEST_F(Lookup, BoxSelectionInEveryMode) {
    SetUpLevel(TwoRooms());
    // The entries are copied out before the list is released, so the expectations can compare
    // plain vectors and no list is left behind.
    auto Select = [](ObjectType kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
        SelectionList list = BoxSelection(kind, x0, y0, x1, y1);
        Numbers result = Entries(list);
        ClearSelection(&list);
        return result;
    };
    EXPECT_EQ(Select(OT_VERTEXES, 128, 128, -5, -5), (Numbers{3, 2, 1, 0}))
        << "highest number first; borders included; corners in any order";
    EXPECT_EQ(Select(OT_LINEDEFS, 0, 0, 128, 128), (Numbers{3, 2, 1, 0}));
    // With the right edge at 127, the shared wall lies outside and the top and bottom walls have
    // just one end in the box. Only the left wall at x = 0 has both.
    EXPECT_EQ(Select(OT_LINEDEFS, 0, 0, 127, 128), (Numbers{0})) << "both ends must be inside";
    EXPECT_EQ(Select(OT_SECTORS, -10, -10, 300, 300), (Numbers{1, 0})) << "whole level";
    EXPECT_EQ(Select(OT_SECTORS, 0, 0, 128, 128), (Numbers{0}));
    EXPECT_EQ(Select(OT_SECTORS, 0, 0, 255, 128), (Numbers{0}))
        << "the box cuts LineDefs 4 and 6 of the right room";
    EXPECT_EQ(Select(OT_SECTORS, 0, 0, 100, 128), (Numbers{}))
        << "cutting the shared wall leaves out both rooms";
    EXPECT_EQ(Select(OT_SIDEDEFS, -10, -10, 300, 300), (Numbers{}));

    FixtureLevel f = TwoRooms();
    f.AddSector(); // Sector 2, used by no LineDef
    f.AddThing(10, 10).AddThing(500, 500).AddThing(20, 20);
    SetUpLevel(f);
    // This tiny box holds one end of LineDefs 0 and 3 at (0,0), which keeps Sector 0 out.
    EXPECT_EQ(Select(OT_SECTORS, 0, 0, 1, 1), (Numbers{2})) << "a Sector without LineDefs";
    EXPECT_EQ(Select(OT_THINGS, 0, 0, 20, 20), (Numbers{2, 0}));
}

TEST_F(Lookup, SectorFacingSideOfTwoRooms) {
    SetUpLevel(TwoRooms());
    // Side 1 is the first side and side 2 the second. Side 0 is neither, and the answer for it is
    // -1.
    struct Case {
        int16_t linedef, side, expected;
    } cases[] = {
        {2, 1, 0}, {2, 2, 1},  // the shared wall
        {0, 1, 0}, {0, 2, -1}, // outer walls: outside there is nothing
        {1, 1, 0}, {1, 2, -1}, {4, 1, 1}, {5, 1, 1}, {5, 0, -1}, {6, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SectorFacingSide(c.linedef, c.side), c.expected)
            << "LineDef " << c.linedef << " side " << c.side;

    SetUpLevel(RoomWithPillar());
    for (int16_t ld = 4; ld < 8; ld++) {
        EXPECT_EQ(SectorFacingSide(ld, 1), 0) << "pillar LineDef " << ld << " faces the room";
        EXPECT_EQ(SectorFacingSide(ld, 2), -1) << "pillar LineDef " << ld << " inside";
    }
}

TEST_F(Lookup, ObjectPosition) {
    FixtureLevel f = TwoRooms();
    f.AddThing(-7, 33);
    f.sidedefs.push_back(FixtureSideDef(1)); // SideDef 8, used by no LineDef
    f.AddSector();                           // Sector 2, used by no LineDef
    f.AddVertex(-3, -3);                     // widens the bounds to (-3,-3)..(256,128)
    SetUpLevel(f);
    struct Case {
        ObjectType kind;
        int16_t number, x, y;
    } cases[] = {
        {OT_THINGS, 0, -7, 33},    {OT_VERTEXES, 4, 256, 128}, {OT_LINEDEFS, 2, 128, 64},
        {OT_LINEDEFS, 6, 192, 0},  {OT_SIDEDEFS, 3, 128, 64}, // second side of LineDef 2
        {OT_SIDEDEFS, 8, 126, 62}, // unused: centre of the bounds, truncated
        {OT_SECTORS, 0, 64, 64},   // LineDef 2 counts for its first side's Sector only
        {OT_SECTORS, 1, 213, 64},  // (1280 + 3) / 6 and (384 + 3) / 6
        {OT_SECTORS, 2, 126, 62},
    };
    // The outputs start at 999, a value no case expects, so a look-up that fails to write them
    // cannot pass.
    for (const Case& c : cases) {
        int16_t x = 999, y = 999;
        ObjectPosition(c.kind, c.number, &x, &y);
        EXPECT_EQ(Vertex({x, y}), Vertex({c.x, c.y})) << "kind " << c.kind << " #" << c.number;
    }
    // Divisions truncate toward zero, also below zero: the midpoint of (-3, 0)-(0, -5) is
    // (-1, -2), and a Sector's mean (sum + n / 2) / n of x -14 over 2 points is -6.
    FixtureLevel negative;
    negative.AddSector().AddVertex(-3, 0).AddVertex(0, -5).AddVertex(-7, -1).AddVertex(-7, -4);
    negative.Line(0, 1, -1, -1).Line(2, 3, 0, -1);
    SetUpLevel(negative);
    int16_t x = 999, y = 999;
    ObjectPosition(OT_LINEDEFS, 0, &x, &y);
    EXPECT_EQ(Vertex({x, y}), Vertex({-1, -2}));
    ObjectPosition(OT_SECTORS, 0, &x, &y);
    // The y values -1 and -4 sum to -5, and (-5 + 1) / 2 truncates to -2. Rounding down instead
    // would give x = -7 from -13 / 2.
    EXPECT_EQ(Vertex({x, y}), Vertex({-6, -2}));

    x = y = 999;
    ObjectPosition(OT_NODES, 0, &x, &y);
    EXPECT_EQ(Vertex({x, y}), Vertex({999, 999})) << "other kinds leave the outputs alone";
}

TEST_F(Lookup, FirstFreeTagAndLastObjectNumber) {
    // On an empty level the first free tag is 1, not 0, and every kind reports -1 as its last
    // number.
    SetUpLevel(FixtureLevel{});
    EXPECT_EQ(FirstFreeTag(), 1);
    for (ObjectType kind : {OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS, OT_SEGS,
                            OT_SSECTORS, OT_NODES, OT_REJECT})
        EXPECT_EQ(LastObjectNumber(kind), -1) << "kind " << kind;

    FixtureLevel f = TwoRooms();
    // LineDefs hold tags 1, 2 and 4 and a Sector holds 3, so both kinds must be searched to arrive
    // at 5. Clearing the Sector's tag below opens a gap, and 3 is then expected although 4 is
    // still in use.
    f.linedefs[0].sectorTag = 1;
    f.linedefs[3].sectorTag = 2;
    f.linedefs[5].sectorTag = 4;
    f.sectors[1].tag = 3;
    SetUpLevel(f);
    EXPECT_EQ(FirstFreeTag(), 5);
    f.sectors[1].tag = 0;
    SetUpLevel(f);
    EXPECT_EQ(FirstFreeTag(), 3);
    EXPECT_EQ(LastObjectNumber(OT_LINEDEFS), 6);
    // There are seven LineDefs but eight SideDefs, because the shared wall has one on each side.
    EXPECT_EQ(LastObjectNumber(OT_SIDEDEFS), 7);
    EXPECT_EQ(LastObjectNumber(OT_VERTEXES), 5);
    EXPECT_EQ(LastObjectNumber(OT_SECTORS), 1);
    EXPECT_EQ(LastObjectNumber(OT_BLOCKMAP), -1);
}
