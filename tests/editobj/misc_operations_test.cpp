// The operations menu's checks of the selection, its operations, the shapes menu and preferences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "editobj/misc_operations.h"
#include "editor/preferences.h"
#include "level/level.h"
#include "menu_session.h"
#include "objects/geometry.h"
#include "platform/input.h"
#include "support/level_invariants.h"

namespace {

using Operations = PropertyMenus;

// One row of the table below. The keys are queued before the menu opens, the refusal is compared
// with the first line of the recorded message, and changes says whether the level snapshot must
// differ afterwards.
struct OperationCase {
    const char* what;
    ObjectType mode;
    std::vector<int16_t> selection; // head first
    const char* keys;
    const char* refusal; // "" when the operation runs
    bool changes;
};

// Builds a selection in the order written. The numbers are selected from last to first because the
// latest one selected becomes the head, so {1, 0} selects 0, then 1, and leaves 1 at the head. The
// caller owns the list and must hand it to ClearSelection.
SelectionList ListOf(const std::vector<int16_t>& numbers) {
    SelectionList list = nullptr;
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
        SelectObject(&list, *n);
    return list;
}

// Runs each row through the real menu and checks four things: the keys are used up, the refusal
// text matches, the level changed or stayed as the row says, and the level is still consistent.
// Rows ending in space need that key for the message that follows the choice; without it the menu
// would be left waiting for input.
TEST_F(Operations, SelectionChecksAndOperations) {
    const OperationCase cases[] = {
        {"free tag", OT_SECTORS, {}, "1 space", "", false},
        {"nothing selected",
         OT_LINEDEFS,
         {},
         "3 space",
         "You must select at least one LineDef",
         false},
        {"rotate one Thing",
         OT_THINGS,
         {0},
         "2 space",
         "You must select more than one Thing",
         false},
        {"rotate one Sector", OT_SECTORS, {1}, "2 enter enter", "", true},
        {"door from two Sectors",
         OT_SECTORS,
         {1, 0},
         "3 space",
         "You must select exactly one Sector",
         false},
        {"door", OT_SECTORS, {1}, "3", "", true},
        {"lift", OT_SECTORS, {1}, "4", "", true},
        {"spread two Sectors",
         OT_SECTORS,
         {0, 1},
         "5 space",
         "You must select three or more Sectors",
         false},
        {"split Sector at one Vertex",
         OT_VERTEXES,
         {2},
         "5 space",
         "You must select exactly two Vertices",
         false},
        {"split at one LineDef",
         OT_LINEDEFS,
         {2},
         "4 space",
         "You must select exactly two LineDefs",
         false},
        {"flip", OT_LINEDEFS, {2}, "6", "", true},
        {"swap SideDefs, answered no", OT_LINEDEFS, {2}, "7 n", "", false},
        {"swap SideDefs, answered yes", OT_LINEDEFS, {2}, "7 y", "", true},
        {"align y", OT_LINEDEFS, {0, 1}, "8", "", true},
        {"align x, menu left", OT_LINEDEFS, {0, 1}, "9 esc", "", false},
    };
    for (const OperationCase& c : cases) {
        // Names the row in a failure, since all rows share the same expectations.
        SCOPED_TRACE(c.what);
        // A fresh level for each row, so that a door or a flip made by one row cannot alter what
        // the next one starts from.
        FixtureLevel f = ThreeRooms();
        // Two Things are present although "rotate one Thing" selects only Thing 0, so its refusal
        // depends on the size of the selection and not on the number of Things in the level.
        f.AddThing(10, 10).AddThing(20, 20);
        SetUpLevel(f);
        // Taken after the level is set up and before the menu runs, so any difference found later
        // comes from the operation alone.
        const std::string before = LevelSnapshot();
        SelectionList list = ListOf(c.selection);
        // The last refusal outlives a row. Without this reset, a row that expects "" would still
        // see the text of an earlier refusal.
        lastRefusal = {};
        // The keys must be queued first, because the menu call below reads them and returns only
        // when it is done.
        Type(c.keys);
        // The list goes in by address, so the operation may change the selection itself; the
        // ClearSelection below works on whatever list is left.
        ModeOperationsMenu(-1, -1, c.mode, &list);
        EXPECT_EQ(PendingInputEvents(), 0) << "keys left over";
        EXPECT_STREQ(lastRefusal.line1, c.refusal);
        // Compares in both directions: a refused or cancelled row must leave the snapshot equal,
        // and a row that runs must make it differ.
        EXPECT_EQ(LevelSnapshot() != before, c.changes);
        EXPECT_TRUE(LevelIsConsistent());
        ClearSelection(&list);
        NextCase();
    }
}

// Only the item key is typed, with no y after it as in the table above. The swap still happens and
// no key is left over, which shows that no question was put.
TEST_F(Operations, SwapSideDefsAsksNothingOfAnExpert) {
    SetUpLevel(ThreeRooms());
    settings.expert = 1;
    SelectionList list = ListOf({2});
    Type("7");
    ModeOperationsMenu(234, 19, OT_LINEDEFS, &list);
    EXPECT_EQ(PendingInputEvents(), 0);
    // The expected value comes from a newly built ThreeRooms, because the level in memory has
    // already been swapped.
    EXPECT_EQ(level.linedefs[2].firstSideDef, ThreeRooms().linedefs[2].secondSideDef);
    EXPECT_EQ(level.linedefs[2].startVertex, 2) << "the Vertexes stay";
    ClearSelection(&list);
}

// Through the menu: Sector 1 of three rooms a door; the horizontal alignment with an offset.
TEST_F(Operations, DoorAndAlignmentThroughTheMenu) {
    SetUpLevel(ThreeRooms());
    SelectionList list = ListOf({1});
    Type("3");
    ModeOperationsMenu(-1, -1, OT_SECTORS, &list);
    EXPECT_EQ(level.linedefs[2].type, 1);
    // A closed door: ceiling and floor meet, so no opening is left in the Sector.
    EXPECT_EQ(level.sectors[1].ceilingHeight, level.sectors[1].floorHeight);
    ClearSelection(&list);

    // LineDefs 0 (0,0)-(0,128) and 1 (0,128)-(128,128) join; STARTAN3 is 128 wide.
    list = ListOf({1, 0});
    // Item 9, then the second choice of its submenu, then 20 as the starting offset.
    Type("9 2 20 enter");
    ModeOperationsMenu(-1, -1, OT_LINEDEFS, &list);
    EXPECT_EQ(PendingInputEvents(), 0);
    // LineDef 0 gets the offset as typed although LineDef 1 is the head of the list, since the
    // texture runs from 0 on into 1.
    EXPECT_EQ(level.sidedefs[level.linedefs[0].firstSideDef].xOffset, 20);
    // The second wall continues where the first ends: 20 plus the length 128 is 148, which wraps
    // at the texture width of 128 to 20 again.
    EXPECT_EQ(level.sidedefs[level.linedefs[1].firstSideDef].xOffset, (20 + 128) % 128);
    ClearSelection(&list);
}

// Each row opens the shapes menu at one map position and counts the Vertexes and Sectors added. A
// polygon of 2 sides comes out with 3 Vertexes, as 2 cannot enclose anything. The polygon inside
// Sector 0 adds 6 Vertexes but no Sector.
TEST_F(Operations, ShapesMenu) {
    struct Case {
        const char* what;
        int16_t mapX, mapY;
        const char* keys;
        int16_t newVertexes, newSectors;
    } cases[] = {
        {"rectangle outside", 1000, 1000, "1 enter enter", 4, 1},
        {"polygon of 2 sides outside", 1000, 1000, "2 2 enter enter", 3, 1},
        {"polygon inside Sector 0", 64, 64, "2 6 enter 16 enter", 6, 0},
        {"stairs: not built", 64, 64, "3 space", 0, 0},
        {"left", 64, 64, "esc", 0, 0},
        {"rectangle cancelled", 1000, 1000, "1 esc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel(ThreeRooms());
        // Counts before the insertion, so that the expectations below hold differences and do not
        // depend on the size of ThreeRooms.
        const int16_t vertexes = level.vertexCount, sectors = level.sectorCount;
        Type(c.keys);
        // The first pair, -1 and -1, places the menu on the screen; the second pair is the place
        // in the map where the shape goes.
        InsertShape(-1, -1, c.mapX, c.mapY);
        EXPECT_EQ(PendingInputEvents(), 0) << "keys left over";
        EXPECT_EQ(level.vertexCount - vertexes, c.newVertexes);
        EXPECT_EQ(level.sectorCount - sectors, c.newSectors);
        EXPECT_TRUE(LevelIsConsistent());
        NextCase();
    }
}

TEST_F(Operations, PreferencesHeightsAndTextures) {
    // Enter on -600 is refused and the field stays open, so Esc is needed to get out. The accepted
    // values below need no Esc.
    Type("6 -600 enter esc");
    PreferencesMenu(-1, -1);
    EXPECT_EQ(settings.floorheight, 0) << "below -512 is refused";
    // The limit itself is allowed: -512 is taken where -600 was not.
    Type("6 -512 enter");
    PreferencesMenu(-1, -1);
    EXPECT_EQ(settings.floorheight, -512);
    Type("7 511 enter");
    PreferencesMenu(-1, -1);
    EXPECT_EQ(settings.ceilheight, 511);
    // Eight backspaces empty the field whatever it holds, as a texture name has at most 8
    // characters.
    Type("1 bs bs bs bs bs bs bs bs STARTAN3 enter");
    PreferencesMenu(-1, -1);
    EXPECT_STREQ(settings.walltexture, "STARTAN3");
    Type("4 esc");
    PreferencesMenu(-1, -1);
    EXPECT_STREQ(settings.floortexture, "FLOOR0_3") << "Esc keeps the setting";
    // Checked once for all five menu calls: a key left over by an earlier call would have gone to
    // the next one and spoiled its result.
    EXPECT_EQ(PendingInputEvents(), 0);
}

} // namespace
