// Undo and redo of level edits: states restored byte for byte, change flags, swap-outs, memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "base/memory.h"
#include "level/history.h"
#include "level/level.h"
#include "level/swap.h"
#include "objects/objects.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"

namespace {

// The level's five arrays, with counts, and its bounds, compared as one value.
struct Snapshot {
    FixtureLevel records;
    int16_t minX, maxX, minY, maxY;
    bool operator==(const Snapshot& other) const {
        return records == other.records && minX == other.minX && maxX == other.maxX &&
               minY == other.minY && maxY == other.maxY;
    }
};
Snapshot Take() {
    return {CurrentLevel(), level.minX, level.maxX, level.minY, level.maxY};
}

class History : public ::testing::Test {
  protected:
    // StartHistory comes last because the level as it stands at that call becomes the opened
    // state, the first step counted and the point where undo ends.
    void SetUp() override {
        SwapSetup();
        SetUpLevel(TwoRooms());
        StartHistory();
    }
    // Sets the budget to 0 after each test, so that the small one from MemoryIsBoundedByTheBudget
    // is not left in force for the next test.
    void TearDown() override {
        ClearHistory();
        SetHistoryBudget(0);
        ClearLevel();
    }
};

TEST_F(History, EachKindOfEditUndoneAndRedone) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        bool geometry;
    } cases[] = {
        {"Thing moved", [] { level.things[0].x = int16_t(level.things[0].x + 64); }, false},
        {"Thing added", [] { AddObject(OT_THINGS, -1, 32, 32); }, false},
        {"Sector height", [] { level.sectors[1].floorHeight = 48; }, false},
        {"texture", [] { level.sidedefs[2].normalTexture[0] = 'X'; }, false},
        {"SideDef's Sector", [] { level.sidedefs[3].sector = 0; }, true},
        {"Vertex moved", [] { level.vertexes[4].y = 512; }, true},
        {"Vertex added", [] { AddObject(OT_VERTEXES, -1, 600, 600); }, true},
        {"LineDef deleted", [] { RemoveObject(OT_LINEDEFS, 2); }, true},
        {"Sector deleted", [] { RemoveObject(OT_SECTORS, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel f = TwoRooms();
        f.AddThing(64, 64);
        SetUpLevel(f);
        StartHistory();
        const Snapshot before = Take();
        c.edit();
        level.levelChanged = 1;
        ASSERT_TRUE(RecordHistoryStep());
        const Snapshot after = Take();
        level.geometryChanged = 0;

        ASSERT_TRUE(UndoStep());
        EXPECT_TRUE(Take() == before);
        EXPECT_FALSE(level.levelChanged) << "back at the state that was opened";
        EXPECT_FALSE(level.geometryChanged) << "the stored play data fits the opened state";
        ASSERT_TRUE(LevelIsConsistent());
        EXPECT_FALSE(UndoStep()) << "nothing before the opened state";

        level.geometryChanged = 0;
        ASSERT_TRUE(RedoStep());
        EXPECT_TRUE(Take() == after);
        EXPECT_TRUE(level.levelChanged);
        EXPECT_EQ(bool(level.geometryChanged), c.geometry);
        EXPECT_FALSE(RedoStep());
        ClearHistory();
        ClearLevel();
    }
}

TEST_F(History, NoStepWithoutAChange) {
    EXPECT_FALSE(RecordHistoryStep());
    // The opened state counts as a step, so a history without edits holds 1 and not 0.
    EXPECT_EQ(HistoryStepCount(), 1u);
}

TEST_F(History, NewEditDropsTheRedoSteps) {
    const HeldLevel held;
    level.vertexes[0].x = 8;
    RecordHistoryStep();
    level.vertexes[0].x = 16;
    RecordHistoryStep();
    UndoStep();
    level.vertexes[1].x = 24;
    ASSERT_TRUE(RecordHistoryStep());
    EXPECT_EQ(HistoryStepCount(), 3u);
    EXPECT_FALSE(RedoStep());
    UndoStep();
    EXPECT_EQ(level.vertexes[0].x, 8);
    EXPECT_EQ(level.vertexes[1].x, 0);
}

TEST_F(History, SaveMovesTheUnchangedState) {
    level.sectors[0].floorHeight = 8;
    RecordHistoryStep();
    MarkHistorySaved(); // the file now holds the edit
    level.sectors[0].floorHeight = 16;
    RecordHistoryStep();
    // The states are 0, 8 (saved) and 16, and the walk starts at 16. Only at 8 does the level
    // match the file, so the opened state at 0 now counts as changed.
    struct Move {
        bool (*step)();
        int16_t height;
        bool changed;
    } moves[] = {
        {UndoStep, 8, false}, {UndoStep, 0, true}, {RedoStep, 8, false}, {RedoStep, 16, true}};
    for (const Move& m : moves) {
        ASSERT_TRUE(m.step());
        EXPECT_EQ(level.sectors[0].floorHeight, m.height);
        EXPECT_EQ(bool(level.levelChanged), m.changed) << "at height " << m.height;
    }
}

// Undone past the save and edited anew, no state of the history is the file's any more.
TEST_F(History, AnEditAfterUndoingPastTheSaveLeavesNoSavedState) {
    level.sectors[0].floorHeight = 8;
    RecordHistoryStep();
    MarkHistorySaved();
    UndoStep();
    level.sectors[0].floorHeight = 16;
    // Recording 16 drops the undone 8, which was the saved state, and leaves 0 and 16. The new
    // state takes the place that 8 had, so a saved mark that went by position alone would match it
    // wrongly.
    ASSERT_TRUE(RecordHistoryStep());
    ASSERT_TRUE(UndoStep());
    EXPECT_TRUE(level.levelChanged) << "the file holds 8, the level 0";
    ASSERT_TRUE(RedoStep());
    EXPECT_TRUE(level.levelChanged) << "the file holds 8, the level 16";
}

TEST_F(History, StepsSurviveSwappingOut) {
    const Snapshot before = Take();
    AddObject(OT_VERTEXES, -1, 800, 800);
    {
        const KeepInMemory held({OT_SECTORS});
        level.sectors[1].ceilingHeight = 256;
    }
    RecordHistoryStep();
    const Snapshot after = Take();
    SwapOutAll();
    ASSERT_TRUE(UndoStep());
    EXPECT_TRUE(Take() == before);
    SwapOutAll();
    ASSERT_TRUE(RedoStep());
    EXPECT_TRUE(Take() == after);
}

// Unchanged arrays are shared between steps, and a small budget drops the oldest steps.
TEST_F(History, MemoryIsBoundedByTheBudget) {
    const size_t start = HistoryBytes();
    level.sectors[0].lightLevel = 1;
    RecordHistoryStep();
    EXPECT_EQ(HistoryBytes(), start + size_t(level.sectorCount) * sizeof(Sector))
        << "only the Sectors were copied again";
    // Leaves room for three more copies of the Sectors. With the two already held, that of the
    // opened state and that of light level 1, five copies fit.
    SetHistoryBudget(HistoryBytes() + 3 * size_t(level.sectorCount) * sizeof(Sector));
    for (int16_t i = 2; i < 12; i++) {
        level.sectors[0].lightLevel = i;
        RecordHistoryStep();
    }
    // The opened state and light levels 1 to 11 make 12 states. Only the last five fit, levels 7
    // to 11, so four undos lead from 11 back to 7.
    EXPECT_EQ(HistoryStepCount(), 5u);
    int undone = 0;
    // UndoStep returns false at the oldest step still kept, which ends the loop.
    while (UndoStep())
        undone++;
    EXPECT_EQ(undone, 4);
    EXPECT_EQ(level.sectors[0].lightLevel, 7);
    EXPECT_TRUE(level.levelChanged) << "the opened state is no longer kept";
}

// The state the file's play data was built for dropped with the oldest steps (a small budget, a
// memory shortage): its geometry is still what the others are measured against, so Thing edits
// alone, or a geometry change undone, need no rebuild.
TEST_F(History, DroppingTheOpenedStateKeepsWhatThePlayDataFits) {
    const struct {
        const char* what;
        bool shortage; // else a small budget
        bool moveVertex;
    } cases[] = {
        {"Things only, small budget", false, false},
        {"a Vertex moved and back, small budget", false, true},
        {"Things only, memory shortage", true, false},
        {"a Vertex moved and back, memory shortage", true, true},
    };
    // The Vertex held while it is changed (the test mode swaps out on every allocation).
    const auto setVertexX = [](int16_t x) {
        const KeepInMemory held({OT_VERTEXES});
        level.vertexes[0].x = x;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearHistory();
        SetUpLevel(TwoRooms());
        StartHistory();
        if (!c.shortage) SetHistoryBudget(HistoryBytes() + 20 * sizeof(Thing));
        const int16_t x = [] {
            const KeepInMemory held({OT_VERTEXES});
            return level.vertexes[0].x;
        }();
        if (c.moveVertex) {
            setVertexX(int16_t(x + 8));
            RecordHistoryStep();
        }
        for (int i = 0; i < 8; i++) {
            AddObject(OT_THINGS, -1, int16_t(32 * i), 32);
            RecordHistoryStep();
        }
        if (c.shortage) {
            FailNextAllocations(1);
            AddObject(OT_THINGS, -1, 200, 200);
            RecordHistoryStep();
        }
        ASSERT_LT(HistoryStepCount(), 9u) << "the opened state was dropped";
        if (c.moveVertex) {
            setVertexX(x);
            RecordHistoryStep();
        }
        ASSERT_TRUE(UndoStep());
        ASSERT_TRUE(RedoStep());
        EXPECT_FALSE(level.geometryChanged);
        setVertexX(int16_t(x + 16));
        RecordHistoryStep();
        ASSERT_TRUE(UndoStep());
        EXPECT_FALSE(level.geometryChanged);
        ASSERT_TRUE(RedoStep());
        EXPECT_TRUE(level.geometryChanged);
        SetHistoryBudget(0);
    }
}

// Memory short elsewhere (a larger array for the level): the history's copies go before any
// array has to leave memory, and the level and the current state stay.
TEST_F(History, AMemoryShortageDropsTheOldSteps) {
    for (int i = 0; i < 4; i++) {
        AddObject(OT_THINGS, -1, int16_t(32 * i), 32);
        RecordHistoryStep();
    }
    ASSERT_EQ(HistoryStepCount(), 5u);
    const Snapshot before = Take();
    FailNextAllocations(1);
    AddObject(OT_THINGS, -1, 200, 200);
    EXPECT_EQ(HistoryStepCount(), 1u);
    ASSERT_TRUE(RecordHistoryStep());
    ASSERT_TRUE(UndoStep());
    EXPECT_TRUE(Take() == before);
    EXPECT_FALSE(UndoStep());
    EXPECT_TRUE(LevelIsConsistent());
}

#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow memory does not fit an address space limit
// A level of 30,000 Things edited by a process limited to 150 MB more than it uses of
// `resource`: 1,500 inserts, each a new copy of 300 KB, would take 450 MB. 0 when the history
// kept what fits, dropped the oldest and the editing went on to the end.
int EditUnderLimit(int resource, const char* usedFigure) {
    SwapSetup();
    FixtureLevel many = TwoRooms();
    for (int i = 0; i < 30000; i++)
        many.AddThing(int16_t(i % 200), int16_t(i / 200), 3004);
    SetUpLevel(many);
    StartHistory();
    std::ifstream in("/proc/self/status");
    const std::string status((std::istreambuf_iterator<char>(in)), {});
    const size_t at = status.find(std::string(usedFigure) + ":");
    if (at == std::string::npos) return 10;
    const rlim_t used = rlim_t(std::stoull(status.substr(at + strlen(usedFigure) + 1))) * 1024;
    const struct rlimit limit = {used + (150 << 20), used + (150 << 20)};
    if (setrlimit(resource, &limit) != 0) return 11;
    const int16_t things = level.thingCount;
    for (int i = 0; i < 1500; i++) {
        AddObject(OT_THINGS, -1, int16_t(i % 100), 300);
        RecordHistoryStep();
    }
    if (level.thingCount != things + 1500) return 12;
    if (HistoryBytes() > (150u << 20) / 2) return 13;
    if (HistoryStepCount() < 20) return 14;
    if (!UndoStep() || level.thingCount != things + 1499) return 15;
    return 0;
}

TEST(HistoryLimits, TheProcessLimitsBoundTheHistory) {
    struct {
        const char* what;
        int resource;
        const char* used; // the figure of /proc/self/status that the limit is measured against
    } cases[] = {{"ulimit -v", RLIMIT_AS, "VmSize"}, {"ulimit -d", RLIMIT_DATA, "VmData"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 20; // std::bad_alloc: the editor would have ended
            try {
                code = EditUnderLimit(c.resource, c.used);
            } catch (...) {
            }
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}
#endif

} // namespace
