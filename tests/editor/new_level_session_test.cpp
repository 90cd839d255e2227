// A level built from nothing in the whole program: "C 1" at the prompt, then an input script
// draws a square room from four Vertexes, closes it with Shift+Ins, makes a Sector on it, puts a
// player 1 start inside, saves with F2 and quits. The saved level loads back and the game plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/build_fixture.h"
#include "support/demo_play.h"
#include "support/level_fixture.h"
#include "support/play_data_checks.h"
#include "support/program.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

namespace {

// The new level's first view is centred on (0, 0), the middle of its bounds, at scale 1/8: the
// screen centre (319, 239) shows (0, 0) and a pixel is 8 map units, y growing upwards.
struct Corner {
    int16_t px, py; // pointer
    int16_t x, y;   // map point under it
};
// Clockwise from the top left, so that LineDefs drawn through them in this order have the
// room on their right, the side of their first SideDef.
constexpr Corner kCorners[] = {
    {287, 207, -256, 256}, {351, 207, 256, 256}, {351, 271, 256, -256}, {287, 271, -256, -256}};

std::string SessionScript() {
    std::string script = "key v\n";
    for (const Corner& c : kCorners) // a new Vertex under the pointer
        script += "mouse " + std::to_string(c.px) + " " + std::to_string(c.py) + "\nkey ins\n";
    for (const Corner& c : kCorners) // marked one by one, in drawing order
        script += "mouse " + std::to_string(c.px) + " " + std::to_string(c.py) + "\nkey m\n";
    return script + "key shift+ins\n" // LineDefs through the marks, the polygon closed
                    "key ins\n"       // a Sector on the selected LineDefs
                    "key t\n"         // Things mode
                    "mouse 319 239\n" // the room's middle, (0, 0)
                    "key ins\n"       // a new Thing there
                    "key enter\n"     // its menu
                    "key 1\n"         // Change Type: the classes
                    "key 1\n"         // Player
                    "key 1\n"         // Player 1 Start
                    "key f2\n"        // Save
                    "key n\n"         // "no player 2 starting point": save all the same
                    "key enter\n"     // the proposed file name, MAP01.WAD
                    "key y\n"         // rebuild the nodes
                    "key q\n"         // Quit
                    "key n\n";        // past the same warning; saved, so no question
}

// A short walk forward and a turn: the engine plays it to its end on a level it can load.
const std::vector<DemoCommand> kWalk = {{35, 25}, {35, 0, 0, 8}, {35, 25}};

// The clockwise edges of the room as each LineDef's (x1, y1, x2, y2), sorted.
LineEnds ClockwiseEdges() {
    LineEnds edges;
    for (size_t i = 0; i < std::size(kCorners); i++) {
        const Corner& a = kCorners[i];
        const Corner& b = kCorners[(i + 1) % std::size(kCorners)];
        edges.push_back({a.x, a.y, b.x, b.y});
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

// The saved file over freedoom2.wad, its MAP01 loaded as the editor loads it.
FixtureLevel LoadedBack(const std::string& path) {
    testing::internal::CaptureStdout();
    CloseAllWads();
    LoadMainWad(Freedoom2Path());
    LoadPatchWad(path.c_str());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[Updating level MAP01]"), std::string::npos) << printed;
    EXPECT_TRUE(LoadLevel(1));
    FixtureLevel loaded = CurrentLevel();
    ClearLevel();
    level.levelEntry = nullptr;
    CloseAllWads();
    return loaded;
}

TEST(NewLevelSession, ASquareRoomDrawnOnAnEmptyLevelIsSavedAndPlayed) {
    const std::string dir = MakeTempDir();
    const ProgramRun run =
        RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-z", "8"}, "C 1\nQ\n", SessionScript());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Goodbye..."), std::string::npos) << run.output;

    const std::string bytes = ReadFileBytes(dir + "/MAP01.WAD");
    const std::vector<SavedEntry> entries = ReadWadEntries(bytes);
    ASSERT_EQ(entries.size(), 11u) << run.output;
    EXPECT_EQ(entries[0].name, "MAP01");
    EXPECT_TRUE(PlayDataIsValid(entries));
    EXPECT_FALSE(entries[5].data.empty()) << "SEGS: the nodes were rebuilt";

    const FixtureLevel room = LoadedBack(dir + "/MAP01.WAD");
    std::vector<Vertex> corners = room.vertexes, expected;
    for (const Corner& c : kCorners)
        expected.push_back({c.x, c.y});
    auto byPlace = [](const Vertex& a, const Vertex& b) {
        return std::pair(a.x, a.y) < std::pair(b.x, b.y);
    };
    std::sort(corners.begin(), corners.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    EXPECT_EQ(corners, expected) << "one Vertex at each corner";

    // Four walls head to tail around the room, each with one SideDef, on its right: inside.
    LineEnds walls = LineDefEnds(room);
    std::sort(walls.begin(), walls.end());
    EXPECT_EQ(walls, ClockwiseEdges());
    ASSERT_EQ(room.sidedefs.size(), 4u);
    ASSERT_EQ(room.sectors.size(), 1u);
    std::vector<int16_t> sides;
    for (const LineDef& l : room.linedefs) {
        SCOPED_TRACE(::testing::Message() << l);
        EXPECT_EQ(l.secondSideDef, -1);
        EXPECT_EQ(l.flags, 1) << "impassable, one-sided";
        ASSERT_GE(l.firstSideDef, 0);
        ASSERT_LT(l.firstSideDef, 4);
        sides.push_back(l.firstSideDef);
        const SideDef& s = room.sidedefs[l.firstSideDef];
        EXPECT_EQ(s.sector, 0);
        EXPECT_NE(std::string(s.normalTexture, 8).substr(0, 1), "-") << "a wall to see";
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int16_t>{0, 1, 2, 3})) << "a SideDef of its own for each wall";
    EXPECT_LT(room.sectors[0].floorHeight, room.sectors[0].ceilingHeight);

    ASSERT_EQ(room.things.size(), 1u);
    const Thing& start = room.things[0];
    EXPECT_EQ(start.type, 1) << "player 1 start";
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(start.y, 0);
    EXPECT_EQ(start.whenAppears, 7) << "on every skill";

    WriteFileBytes(dir + "/walk.lmp", MakeDemo(1, kWalk));
    const DemoPlay play = PlayDemo(dir, "MAP01.WAD", "walk");
    EXPECT_NE(play.output.find("MAP01.WAD"), std::string::npos) << play.output;
    EXPECT_EQ(play.gametics, 105) << play.output;
}

} // namespace
