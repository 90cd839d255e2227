// Adding and deleting objects: contents of new objects, delete cascades and renumbering.
#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "list_helpers.h"
#include "objects/objects.h"
#include "platform/speaker.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"

using Numbers = std::vector<int16_t>;

namespace {

// Each test loads a fixture with SetUpLevel, changes it through AddObject, RemoveObject or
// RemoveObjects, then reads the global level directly or as a CurrentLevel() snapshot. The level
// outlives a test body, so it is cleared after each one.
class AddRemove : public ::testing::Test {
  protected:
    void TearDown() override { ClearLevel(); }
};

// The xOffset serves as a label: it travels with the SideDef when deletions shift the array, so a
// test can tell which ones survived.
SideDef Side(int16_t xOffset, int16_t sector) {
    SideDef s = FixtureSideDef(sector);
    s.xOffset = xOffset;
    return s;
}

// The offsets stay 0 from the value initialization, so comparing with such a SideDef checks them
// too.
SideDef Side(const char* upper, const char* lower, const char* normal, int16_t sector) {
    SideDef s{};
    SetName8(s.upperTexture, upper);
    SetName8(s.lowerTexture, lower);
    SetName8(s.normalTexture, normal);
    s.sector = sector;
    return s;
}

std::vector<int16_t> XOffsets(const std::vector<SideDef>& sides) {
    std::vector<int16_t> offsets;
    for (const SideDef& s : sides)
        offsets.push_back(s.xOffset);
    return offsets;
}

} // namespace

// The additions build on each other: the default SideDef faces the Sector added just before it,
// and the counts at the end cover all five steps.
TEST_F(AddRemove, AddObjectDefaults) {
    SetUpLevel(TwoRooms());
    const HeldLevel held;
    AddObject(OT_THINGS, -1, 13, -3);
    EXPECT_EQ(level.things[0], (Thing{13, -3, 0, 9, 7}));
    EXPECT_EQ(level.geometryChanged, 0) << "a Thing is not geometry";
    EXPECT_EQ(level.levelChanged, 1);

    AddObject(OT_LINEDEFS, -1, 13, -3);
    EXPECT_EQ(level.linedefs[7], (LineDef{0, 5, 1, 0, 0, -1, -1})) << "Vertex 0 to the last";
    EXPECT_EQ(level.geometryChanged, 0);

    AddObject(OT_SECTORS, -1, 0, 0);
    Sector sector{0, 128, "FLOOR0_", "FLAT18", 255, 0, 0};
    // The name fills all 8 characters. A string literal initializer would also need room for its
    // terminating null, so a shorter name stands in the initializer and the full one is copied
    // over it.
    std::memcpy(sector.floorTexture, "FLOOR0_3", 8);
    EXPECT_EQ(level.sectors[2], sector);

    AddObject(OT_SIDEDEFS, -1, 0, 0);
    EXPECT_EQ(level.sidedefs[8], Side("-", "-", "GRAY4", 2)) << "faces the highest Sector";
    // Read only after both the Sector and the SideDef were added, so this does not tell which of
    // the two set the flag.
    EXPECT_EQ(level.geometryChanged, 1);

    // Reset so that the check below shows that the Vertex itself sets the flag.
    level.geometryChanged = 0;
    AddObject(OT_VERTEXES, -1, 13, -3);
    // Rounding goes toward minus infinity: 13 becomes 8 and -3 becomes -8, where truncation toward
    // zero would give 0.
    EXPECT_EQ(level.vertexes[6], (Vertex{8, -8})) << "rounded down to the 8-unit grid";
    EXPECT_EQ(level.minY, -8) << "bounds widened";
    EXPECT_EQ(level.geometryChanged, 1);

    EXPECT_EQ(level.thingCount, 1);
    EXPECT_EQ(level.linedefCount, 8);
    EXPECT_EQ(level.sidedefCount, 9);
    EXPECT_EQ(level.vertexCount, 7);
    EXPECT_EQ(level.sectorCount, 3);
    // Moves the new LineDef's end from Vertex 5 to the added Vertex 6, so the consistency check
    // sees a reference to the highest number in use.
    level.linedefs[7].endVertex = 6;
    EXPECT_TRUE(LevelIsConsistent());
}

// The source objects get values that differ from the defaults, so a copy cannot be mistaken for a
// default object.
TEST_F(AddRemove, AddObjectCopies) {
    FixtureLevel f = TwoRooms();
    f.things.push_back({40, 50, 270, 3004, 12});
    f.linedefs[2].type = 1;
    f.linedefs[2].sectorTag = 6;
    f.sidedefs[3] = Side("UPPER", "LOWER", "ABCDEFGH", 1);
    f.sidedefs[3].yOffset = -16;
    f.sectors[1] = {8, 96, "FLAT5_4", "CEIL1_1", 144, 9, 3};
    SetUpLevel(f);

    AddObject(OT_THINGS, 0, -20, 30);
    EXPECT_EQ(level.things[1], (Thing{-20, 30, 270, 3004, 12}));
    AddObject(OT_LINEDEFS, 2, 0, 0);
    EXPECT_EQ(level.linedefs[7], (LineDef{2, 3, 4, 1, 6, -1, -1})) << "a copy has no SideDefs";
    AddObject(OT_SIDEDEFS, 3, 0, 0);
    EXPECT_EQ(level.sidedefs[8], level.sidedefs[3]);
    AddObject(OT_SECTORS, 1, 0, 0);
    EXPECT_EQ(level.sectors[2], level.sectors[1]);
    AddObject(OT_VERTEXES, 0, 13, 21);
    EXPECT_EQ(level.vertexes[6], (Vertex{8, 16})) << "the copy goes to the given place";
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(AddRemove, NodeBuilderVertexesAndOddCases) {
    SetUpLevel(TwoRooms());
    // Object number -2 asks for a Vertex at the exact place, where -1 would have rounded it to (8,
    // -8), widened the bounds and set geometryChanged.
    AddObject(OT_VERTEXES, -2, 13, -3);
    EXPECT_EQ(level.vertexes[6], (Vertex{13, -3})) << "placed exactly";
    EXPECT_EQ(level.minY, 0) << "bounds left alone";
    EXPECT_EQ(level.geometryChanged, 0);
    EXPECT_EQ(level.levelChanged, 1);

    level.levelChanged = 0;
    FixtureLevel before = CurrentLevel();
    ClearSpeakerToneRecords();
    AddObject(OT_SEGS, -1, 0, 0);
    EXPECT_EQ(SpeakerToneRecords().size(), 1u) << "the warning tone";
    EXPECT_EQ(level.levelChanged, 1) << "set even though nothing was added";
    EXPECT_EQ(CurrentLevel().linedefs, before.linedefs);
    EXPECT_EQ(level.vertexCount, 7);

    // A level without Sectors: the default SideDef faces none. A long wall texture setting
    // fills all 8 characters.
    SetUpLevel(FixtureLevel{});
    // Nine bytes hold 8 characters and the terminator. The setting is global, so it is put back
    // before the checks; AddObjectDefaults relies on its usual value.
    char saved[9];
    std::memcpy(saved, settings.walltexture, 9);
    std::strcpy(settings.walltexture, "BIGDOOR7");
    AddObject(OT_SIDEDEFS, -1, 0, 0);
    std::memcpy(settings.walltexture, saved, 9);
    EXPECT_EQ(level.sidedefs[0], Side("-", "-", "BIGDOOR7", -1));
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(AddRemove, DeletingAVertexDeletesItsLineDefsAndRenumbers) {
    FixtureLevel f;
    f.AddSector();
    for (int16_t i = 0; i < 8; i++)
        f.AddVertex(int16_t(i * 64), int16_t(i % 2 * 64));
    // LineDefs 2 and 3 both touch Vertex 5 and are neighbours: once 2 is deleted, 3 takes its
    // number, and a scan that simply stepped on would miss it.
    f.linedefs = {{0, 1, 1, 0, 0, -1, -1},
                  {1, 2, 1, 0, 0, 0, -1},
                  {5, 6, 4, 0, 0, 1, 2},
                  {4, 5, 1, 0, 0, 3, -1},
                  {6, 7, 1, 0, 0, 4, -1}};
    for (int16_t i = 0; i < 5; i++)
        f.sidedefs.push_back(Side(int16_t(100 + i), 0));
    SetUpLevel(f);

    RemoveObject(OT_VERTEXES, 5);
    FixtureLevel after = CurrentLevel();
    ASSERT_EQ(after.linedefs.size(), 3u) << "LineDefs 2 and 3 went, the second after moving to 2";
    EXPECT_EQ(after.linedefs[0], (LineDef{0, 1, 1, 0, 0, -1, -1}));
    EXPECT_EQ(after.linedefs[1], (LineDef{1, 2, 1, 0, 0, 0, -1}));
    // Old LineDef 4: its Vertexes 6 and 7 drop by one, and its SideDef 4 becomes 1 because
    // SideDefs 1, 2 and 3 are gone.
    EXPECT_EQ(after.linedefs[2], (LineDef{5, 6, 1, 0, 0, 1, -1})) << "Vertexes above 5 lowered";
    EXPECT_EQ(XOffsets(after.sidedefs), (Numbers{100, 104})) << "their SideDefs went with them";
    EXPECT_EQ(after.vertexes.size(), 7u);
    EXPECT_EQ(after.vertexes[5], (Vertex{384, 0})) << "old Vertex 6";
    EXPECT_EQ(level.geometryChanged, 1);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(AddRemove, DeletingAListFollowsTheRenumbering) {
    FixtureLevel f;
    for (int16_t i = 0; i < 6; i++)
        f.AddThing(i, i, int16_t(10 + i));
    SetUpLevel(f);
    // Deleting Thing 3 moves Thing 4 to 3. Using the old number 4 afterwards would delete type 15
    // and leave type 14.
    SelectionList list = ListOf({3, 4});
    RemoveObjects(OT_THINGS, &list);
    EXPECT_EQ(list, nullptr);
    std::vector<int16_t> types;
    for (const Thing& t : CurrentLevel().things)
        types.push_back(t.type);
    EXPECT_EQ(types, (Numbers{10, 11, 12, 15}));
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_EQ(level.geometryChanged, 0);

    // A list naming one object twice deletes it once, not the object that moves into its place;
    // numbers naming no object are dropped.
    list = ListOf({1, 40, 1, 3});
    RemoveObjects(OT_THINGS, &list);
    types.clear();
    for (const Thing& t : CurrentLevel().things)
        types.push_back(t.type);
    EXPECT_EQ(types, (Numbers{10, 12})) << "Things 1 and 3 (type 11 and 15) deleted";

    list = ListOf({0, 1});
    RemoveObjects(OT_THINGS, &list);
    EXPECT_EQ(level.thingCount, 0);
    EXPECT_EQ(level.things, nullptr) << "an emptied array is freed";

    // Nodes cannot be deleted this way, yet the list is still emptied and levelChanged still set,
    // as for a successful call.
    list = ListOf({0});
    level.levelChanged = 0;
    ClearSpeakerToneRecords();
    RemoveObjects(OT_NODES, &list);
    EXPECT_EQ(SpeakerToneRecords().size(), 1u) << "the warning tone";
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_TRUE(LevelIsConsistent());
}

// SideDefs 0, 1, 2 and 4 face Sector 0 and go with it; 3, 5, 6 and 7 become 0 to 3. LineDef 2
// therefore keeps only its second side, now SideDef 0.
TEST_F(AddRemove, DeletingASectorLeavesTheNeighboursSide) {
    SetUpLevel(TwoRooms());
    RemoveObject(OT_SECTORS, 0);
    FixtureLevel after = CurrentLevel();
    EXPECT_EQ(after.sectors.size(), 1u);
    EXPECT_EQ(after.sidedefs.size(), 4u) << "the four SideDefs of Sector 1 stay";
    for (const SideDef& s : after.sidedefs)
        EXPECT_EQ(s.sector, 0) << "Sector 1 is now 0";
    ASSERT_EQ(after.linedefs.size(), 7u) << "LineDefs stay";
    struct Sides {
        int16_t first, second;
    } expected[] = {{-1, -1}, {-1, -1}, {-1, 0}, {-1, -1}, {1, -1}, {2, -1}, {3, -1}};
    for (int16_t n = 0; n < 7; n++) {
        EXPECT_EQ(after.linedefs[n].firstSideDef, expected[n].first) << "LineDef " << n;
        EXPECT_EQ(after.linedefs[n].secondSideDef, expected[n].second) << "LineDef " << n;
    }
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(AddRemove, DeletingLineDefsAndSideDefs) {
    SetUpLevel(TwoRooms());
    RemoveObject(OT_SIDEDEFS, 2);
    EXPECT_EQ(level.linedefs[2].firstSideDef, -1);
    EXPECT_EQ(level.linedefs[2].secondSideDef, 2) << "SideDef 3 is now 2";
    EXPECT_EQ(level.linedefs[6].firstSideDef, 6);
    EXPECT_TRUE(LevelIsConsistent());

    SetUpLevel(TwoRooms());
    RemoveObject(OT_LINEDEFS, 2);
    FixtureLevel after = CurrentLevel();
    EXPECT_EQ(after.linedefs.size(), 6u);
    EXPECT_EQ(after.sidedefs.size(), 6u);
    EXPECT_EQ(after.vertexes.size(), 6u) << "Vertexes stay";
    // SideDefs 2 and 3 went with the LineDef, so this one's SideDef 4 is now 2.
    EXPECT_EQ(after.linedefs[2], (LineDef{3, 0, 1, 0, 0, 2, -1})) << "old LineDef 3";
    EXPECT_EQ(after.linedefs[5], (LineDef{5, 3, 1, 0, 0, 5, -1}));
    EXPECT_TRUE(LevelIsConsistent());

    // One SideDef used on both sides, and shared with another LineDef.
    FixtureLevel f;
    f.AddSector().AddVertex(0, 0).AddVertex(64, 0).AddVertex(64, 64);
    f.linedefs = {{0, 1, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 1, 0}};
    f.sidedefs = {Side(1, 0), Side(2, 0)};
    SetUpLevel(f);
    // SideDef 0 must be deleted only once although the LineDef names it twice. A second deletion
    // of number 0 would take the SideDef with offset 2, which has just moved there. The other
    // LineDef loses its second side.
    RemoveObject(OT_LINEDEFS, 0);
    ASSERT_EQ(level.linedefCount, 1);
    EXPECT_EQ(level.linedefs[0], (LineDef{1, 2, 1, 0, 0, 0, -1}));
    EXPECT_EQ(XOffsets(CurrentLevel().sidedefs), (Numbers{2}));
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(AddRemove, ReferencesOutsideTheArraysMeanNone) {
    FixtureLevel f = TwoRooms();
    f.linedefs[0].firstSideDef = 500;
    f.sidedefs[1].sector = 9999;
    SetUpLevel(f);
    RemoveObject(OT_LINEDEFS, 0);
    EXPECT_EQ(level.sidedefCount, 8) << "no SideDef removed for the reference 500";
    RemoveObject(OT_SECTORS, 1);
    // Sector 1 had four SideDefs. SideDef 1 faced Sector 0 before its reference was changed, so it
    // is not among them and keeps its number.
    EXPECT_EQ(level.sidedefCount, 4);
    EXPECT_EQ(level.sidedefs[1].sector, 9998) << "stays outside, lowered with the rest";
}
