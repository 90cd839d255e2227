// A 32,768th object of a kind is refused with a notice and the tone, leaving the level as it was.
#include <gtest/gtest.h>

#include <string>

#include "list_helpers.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/scripted_user.h"

namespace {

class FullLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        lastRefusal = {};
        user = &StartScriptedUser();
    }
    void TearDown() override {
        ClearSelection(&list);
        ClearLevel();
        StopScriptedUser();
    }
    // The refusal's lines and whether the warning tone came with it.
    std::string Refused() {
        bool toned = false;
        for (const std::string& said : user->said)
            toned |= said == "tone";
        return std::string(lastRefusal.line1) + " / " + lastRefusal.line2 +
               (toned ? "" : " (no tone)");
    }
    SelectionList list = nullptr;
    ScriptedUser* user = nullptr; // the model's notices go to it
};

// Two rooms with `fill` objects of one kind added (unused ones, which is all the count needs).
FixtureLevel Filled(ObjectType kind, int fill) {
    FixtureLevel f = TwoRooms();
    for (int n = 0; n < fill; n++) {
        switch (kind) {
        case OT_THINGS:
            f.AddThing(0, 0);
            break;
        case OT_LINEDEFS:
            f.linedefs.push_back(LineDef{0, 1, 1, 0, 0, -1, -1});
            break;
        case OT_SIDEDEFS:
            f.sidedefs.push_back(FixtureSideDef(0));
            break;
        case OT_VERTEXES:
            f.AddVertex(0, 0);
            break;
        default:
            f.sectors.push_back(FixtureSector());
            break;
        }
    }
    return f;
}

int16_t CountOf(ObjectType kind) {
    switch (kind) {
    case OT_THINGS:
        return level.thingCount;
    case OT_LINEDEFS:
        return level.linedefCount;
    case OT_SIDEDEFS:
        return level.sidedefCount;
    case OT_VERTEXES:
        return level.vertexCount;
    default:
        return level.sectorCount;
    }
}

struct KindCase {
    ObjectType kind;
    int16_t already; // in TwoRooms
    const char* line2;
};

TEST_F(FullLevel, AddObjectRefusesTheObjectAfterTheLastNumber) {
    const KindCase cases[] = {
        {OT_THINGS, 0, "A level holds at most 32767 Things"},
        {OT_LINEDEFS, 7, "A level holds at most 32767 LineDefs"},
        {OT_SIDEDEFS, 8, "A level holds at most 32767 SideDefs"},
        {OT_VERTEXES, 6, "A level holds at most 32767 Vertexes"},
        {OT_SECTORS, 2, "A level holds at most 32767 Sectors"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.line2);
        SetUpLevel(Filled(c.kind, 32766 - c.already));
        EXPECT_TRUE(AddObject(c.kind, -1, 8, 8)) << "the 32,767th still fits";
        EXPECT_EQ(CountOf(c.kind), 32767);
        const FixtureLevel before = CurrentLevel();
        lastRefusal = {};
        user = &StartScriptedUser();
        EXPECT_FALSE(AddObject(c.kind, 0, 8, 8));
        EXPECT_EQ(Refused(), std::string("Cannot add the new objects: / ") + c.line2);
        EXPECT_EQ(CountOf(c.kind), 32767);
        EXPECT_TRUE(CurrentLevel().linedefs == before.linedefs);
        EXPECT_TRUE(CurrentLevel().sidedefs == before.sidedefs);
    }
}

TEST_F(FullLevel, CopiesThatWouldNotFitChangeNothing) {
    // Room for one more LineDef but not for the Vertexes of the copy of two.
    FixtureLevel f = Filled(OT_VERTEXES, 32767 - 6 - 2);
    SetUpLevel(f);
    const FixtureLevel before = CurrentLevel();
    list = ListOf({1, 2}); // share Vertex 2: three Vertexes to copy, two places left
    EXPECT_FALSE(DuplicateObjects(OT_LINEDEFS, list));
    EXPECT_EQ(Entries(list), (std::vector<int16_t>{1, 2})) << "the list is left as it was";
    EXPECT_EQ(Refused(), "Cannot add the new objects: / A level holds at most 32767 Vertexes");
    EXPECT_TRUE(CurrentLevel().linedefs == before.linedefs);
    EXPECT_EQ(level.vertexCount, before.vertexes.size());
    EXPECT_TRUE(LevelIsConsistent());

    // Copying a Sector needs its SideDefs too.
    SetUpLevel(Filled(OT_SIDEDEFS, 32767 - 8 - 3));
    ClearSelection(&list);
    list = ListOf({0});
    EXPECT_FALSE(DuplicateObjects(OT_SECTORS, list));
    EXPECT_EQ(Refused(), "Cannot add the new objects: / A level holds at most 32767 SideDefs");
    EXPECT_EQ(level.sectorCount, 2);
    EXPECT_EQ(level.linedefCount, 7);
}

TEST_F(FullLevel, CuttingLineDefsInAFullLevelIsRefused) {
    SetUpLevel(Filled(OT_LINEDEFS, 32767 - 7));
    const FixtureLevel before = CurrentLevel();
    list = ListOf({0});
    EXPECT_FALSE(HalveLineDefs(list));
    EXPECT_EQ(Refused(), "Cannot add the new objects: / A level holds at most 32767 LineDefs");
    EXPECT_EQ(level.vertexCount, before.vertexes.size()) << "no Vertex was left behind";
    EXPECT_EQ(level.linedefCount, 32767);
}

} // namespace
