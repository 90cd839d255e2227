// Object operations give the same result when memory runs short and the level is swapped out.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "list_helpers.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "save/save.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/wad_builder.h"

namespace {

int SwapFilesIn(const std::string& dir) {
    int count = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            count += std::string(e->d_name).rfind("{MAV}", 0) == 0;
        closedir(d);
    }
    return count;
}

class UnderMemoryFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        setenv("TMP", dir.c_str(), 1);
        SwapSetup();
        settings.expert = 1;
    }
    void TearDown() override {
        settings.expert = 0;
        ClearLevel();
        unsetenv("TMP");
    }
    std::string dir;
};

void WithList(std::vector<int16_t> numbers, const std::function<void(SelectionList*)>& operation) {
    SelectionList list = ListOf(numbers);
    operation(&list);
    ClearSelection(&list);
}

} // namespace

TEST_F(UnderMemoryFailure, OperationsGiveTheSameResult) {
    struct Case {
        const char* name;
        std::function<void()> operation;
    } cases[] = {
        {"AddObject LineDef", [] { AddObject(OT_LINEDEFS, 2, 0, 0); }},
        {"AddObject Vertex", [] { AddObject(OT_VERTEXES, -1, 300, 300); }},
        {"AddObject SideDef", [] { AddObject(OT_SIDEDEFS, 3, 0, 0); }},
        {"RemoveObject Vertex", [] { RemoveObject(OT_VERTEXES, 2); }},
        {"RemoveObject Sector", [] { RemoveObject(OT_SECTORS, 0); }},
        {"DuplicateObjects Sectors",
         [] {
             WithList({1, 0}, [](SelectionList* l) { DuplicateObjects(OT_SECTORS, *l); });
         }},
        {"MoveSelectionTo LineDefs",
         [] {
             WithList({1, 2}, [](SelectionList* l) {
                 MoveSelectionTo(OT_LINEDEFS, nullptr, 0, 0, 8);
                 MoveSelectionTo(OT_LINEDEFS, *l, 16, 8, 8);
             });
         }},
        {"HalveLineDefs",
         [] {
             WithList({2, 5}, [](SelectionList* l) { HalveLineDefs(*l); });
         }},
        {"DivideSector", [] { DivideSector(0, 2); }},
        {"DissolveLineDefs", [] { WithList({2}, [](SelectionList* l) { DissolveLineDefs(l); }); }},
        {"CheckMovedVertexes",
         [] {
             {
                 const KeepInMemory held({OT_VERTEXES});
                 level.vertexes[4] = level.vertexes[2];
             }
             WithList({4}, [](SelectionList* l) { CheckMovedVertexes(l); });
         }},
    };
    for (const Case& c : cases) {
        SetUpLevel(TwoRooms());
        c.operation();
        FixtureLevel expected = CurrentLevel();
        // The operation's first request for memory fails: every array goes out to a swap file
        // and only those the operation declared come back, at new places.
        SetUpLevel(TwoRooms());
        FailNextAllocations(1);
        c.operation();
        FixtureLevel actual = CurrentLevel();
        EXPECT_EQ(actual.linedefs, expected.linedefs) << c.name;
        EXPECT_EQ(actual.sidedefs, expected.sidedefs) << c.name;
        EXPECT_EQ(actual.vertexes, expected.vertexes) << c.name;
        EXPECT_EQ(actual.sectors, expected.sectors) << c.name;
        EXPECT_TRUE(LevelIsConsistent()) << c.name;
    }
    ClearLevel();
    EXPECT_EQ(SwapFilesIn(dir), 0) << "no swap file outlives the level";
}

// The conversions of a selection between modes give the same lists whichever of their requests
// for memory fails: they hold no record across one.
TEST_F(UnderMemoryFailure, SelectionConversionsGiveTheSameLists) {
    const struct {
        const char* name;
        std::vector<int16_t> from;
        ObjectType fromKind, toKind;
    } cases[] = {
        {"Vertexes of LineDefs", {2, 4, 5, 6}, OT_LINEDEFS, OT_VERTEXES},
        {"LineDefs of Sectors", {1, 0}, OT_SECTORS, OT_LINEDEFS},
        {"Sectors enclosed by LineDefs", {4, 5, 6, 2}, OT_LINEDEFS, OT_SECTORS},
        {"LineDefs between Vertexes", {2, 3, 4, 5}, OT_VERTEXES, OT_LINEDEFS},
    };
    auto convert = [](const auto& c) {
        SelectionList result = ConvertSelection(ListOf(c.from), c.fromKind, c.toKind);
        std::vector<int16_t> entries = Entries(result);
        ClearSelection(&result);
        return entries;
    };
    for (const auto& c : cases) {
        SetUpLevel(TwoRooms());
        const std::vector<int16_t> expected = convert(c);
        ASSERT_FALSE(expected.empty()) << c.name;
        for (int after = 0; after < 8; after++) {
            SetUpLevel(TwoRooms());
            // Past the allocations of the input list.
            FailNextAllocations(1, int(c.from.size()) + after);
            EXPECT_EQ(convert(c), expected) << c.name << ", allocation " << after + 1 << " fails";
            FailNextAllocations(0);
        }
    }
    ClearLevel();
    EXPECT_EQ(SwapFilesIn(dir), 0) << "no swap file outlives the level";
}

// The save's play data from the level in memory: the seg list, the node build, the reject and
// the blockmap. Whichever request for memory fails (and swaps the level out), the file is the
// same; a record held across the allocation would read freed memory.
TEST_F(UnderMemoryFailure, TheSaveAndTheNodeBuildGiveTheSameFile) {
    auto save = [] {
        WadDirEntry directory[11];
        LevelSaveReport report;
        return WrittenBy([&](WadWriter* out) { WriteLevelEntries(out, true, directory, &report); });
    };
    SetUpLevel(TwoRooms());
    const std::string expected = save();
    const FixtureLevel before = CurrentLevel();
    for (int after = 0; after < 60; after++) {
        SCOPED_TRACE("allocation " + std::to_string(after + 1) + " fails");
        SetUpLevel(TwoRooms());
        FailNextAllocations(1, after);
        EXPECT_EQ(save(), expected);
        FailNextAllocations(0);
        FixtureLevel actual = CurrentLevel();
        EXPECT_EQ(actual.linedefs, before.linedefs);
        EXPECT_EQ(actual.vertexes, before.vertexes);
    }
    ClearLevel();
    EXPECT_EQ(SwapFilesIn(dir), 0) << "no swap file outlives the level";
}
