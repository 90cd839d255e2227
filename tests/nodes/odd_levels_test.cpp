// mavnodes on levels at the edges of the 16-bit arithmetic: huge lines, full Vertex arrays. Each
// build ends, with its result or with that level refused, and the batch goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/build_fixture.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"

namespace {

// mavnodes with a time limit, so that a build that never ends fails the test.
ProgramRun RunMavNodesLimited(const std::string& directory,
                              const std::vector<std::string>& arguments) {
    std::vector<std::string> limited{"-c", "exec timeout 30 \"$0\" \"$@\"", MAVNODES_BINARY};
    limited.insert(limited.end(), arguments.begin(), arguments.end());
    return RunProgram("/bin/sh", directory, limited, "");
}

// The levels as MAP01, MAP02, ... of a main WAD in a fresh folder; returns the folder.
std::string MainWadWith(const std::vector<FixtureLevel>& levels) {
    std::string dir = MakeTempDir();
    WadBuilder iwad;
    iwad.kind = "IWAD";
    for (size_t i = 0; i < levels.size(); i++) {
        char marker[16];
        snprintf(marker, sizeof marker, "MAP%02d", int(i + 1));
        AddLevel(iwad, marker, levels[i]);
    }
    iwad.Add("PLAYPAL", std::string(768, '\0'));
    iwad.WriteTo(dir + "/main.wad");
    return dir;
}

std::vector<std::string> Markers(const std::string& wadPath) {
    std::vector<std::string> markers;
    for (const SavedEntry& e : ReadWadEntries(ReadFileBytes(wadPath)))
        if (e.name.rfind("MAP", 0) == 0) markers.push_back(e.name);
    return markers;
}

const char kTooWide[] = "refused: the nodes cannot be built: the level is more than 32767 units";
const char kTooManyCuts[] = "refused: the nodes cannot be built: the cuts need more than 32767";

// Short horizontal segs on a grid, which no partition cuts, and far below them two segs that
// cross: building needs exactly one cut. The level has `vertexes` Vertexes (even or odd).
FixtureLevel GridWithOneCrossing(int32_t vertexes) {
    FixtureLevel f;
    f.AddSector();
    auto line = [&f](int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        int16_t v = int16_t(f.vertexes.size());
        f.AddVertex(x1, y1).AddVertex(x2, y2).Line(v, int16_t(v + 1), 0, -1);
    };
    line(0, -1000, 100, -1000);
    line(50, -1050, 50, -950);
    for (int32_t i = 0; int32_t(f.vertexes.size()) + 2 <= vertexes; i++)
        line(int16_t(200 + 100 * (i % 128)), int16_t(100 * (i / 128)),
             int16_t(204 + 100 * (i % 128)), int16_t(100 * (i / 128)));
    if (int32_t(f.vertexes.size()) < vertexes) { // one more, on the last seg's end
        int16_t last = int16_t(f.vertexes.size() - 1);
        f.AddVertex(f.vertexes[size_t(last)].x, int16_t(f.vertexes[size_t(last)].y + 4));
        f.Line(last, int16_t(last + 1), 0, -1);
    }
    return f;
}

} // namespace

// Across more than 32767 units the 16-bit differences wrap: a partition can leave a side empty,
// or cut for ever without doing so. Such levels are refused at once, with any thread count.
TEST(OddLevels, LevelsWhoseDifferencesWrapAreRefusedAndTheBatchGoesOn) {
    struct Case {
        const char* what;
        FixtureLevel level;
        const char* output; // the line mavnodes prints for MAP01
    } cases[] = {
        {"a wall 32768 long", FixtureLevel().Room({{0, 0}, {0, -32768}, {256, -32768}, {256, 0}}),
         kTooWide},
        {"long diagonals in a level 33,100 wide",
         FixtureLevel()
             .Room({{-16300, 0}, {-16200, 256}, {16300, 300}, {16300, 0}})
             .Room({{-16600, -200}, {-16600, 100}, {-16500, 100}, {-16500, -200}}),
         kTooWide},
        // Its cuts wrapped without ever leaving a side empty: the build did not end.
        {"two lines, one 37,888 across",
         FixtureLevel()
             .AddSector()
             .AddVertex(-16384, 255)
             .AddVertex(21504, 19269)
             .AddVertex(19712, 17481)
             .AddVertex(21063, 21569)
             .Line(0, 1, 0, -1)
             .Line(2, 3, 0, -1),
         kTooWide},
        {"a room 32767 wide, built",
         FixtureLevel().Room({{-16384, 0}, {-16384, 256}, {16383, 256}, {16383, 0}}), "MAP01 "},
    };
    for (Case& c : cases)
        for (const char* threads : {"1", "4"}) { // the same answer whatever the thread count
            SCOPED_TRACE(std::string(c.what) + ", threads " + threads);
            std::string dir = MainWadWith({c.level, TwoRooms()});
            setenv("MAV2_THREADS", threads, 1);
            ProgramRun run = RunMavNodesLimited(dir, {"main.wad", "out.wad"});
            unsetenv("MAV2_THREADS");
            bool refused = c.output != std::string("MAP01 ");
            EXPECT_EQ(run.status, refused ? 1 : 0) << run.output;
            EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
            std::vector<std::string> written{"MAP01", "MAP02"};
            if (refused) written.erase(written.begin());
            EXPECT_EQ(Markers(dir + "/out.wad"), written) << run.output;
        }
}

// The cut Vertexes are numbered after the level's: a build needing Vertex number 32767 is refused
// for that level alone; one that fills the array to 32767 is written.
TEST(OddLevels, BuildNeedingTooManyVertexesIsRefusedAndTheBatchGoesOn) {
    std::string dir =
        MainWadWith({GridWithOneCrossing(32767), GridWithOneCrossing(32766), TwoRooms()});
    ProgramRun run = RunMavNodesLimited(dir, {"main.wad", "out.wad"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(std::string("MAP01  ") + kTooManyCuts), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("2 levels written"), std::string::npos) << run.output;
    std::vector<SavedEntry> out = ReadWadEntries(ReadFileBytes(dir + "/out.wad"));
    ASSERT_EQ(out.size(), 22u) << run.output;
    EXPECT_EQ(out[0].name, "MAP02");
    EXPECT_EQ(out[4].name, "VERTEXES");
    EXPECT_EQ(out[4].data.size(), 32767u * 4);
    EXPECT_EQ(out[11].name, "MAP03");
}
