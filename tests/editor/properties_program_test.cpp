// A whole session on MAP01 of freedoom2.wad: a wall texture through the chooser and a Sector's
// floor height through the property menus, saved with F2, and the saved level played by the game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/demo_play.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// LineDef 0's first SideDef (SideDef 0) gets BROWN1 as its normal texture; Sector 0's floor
// goes from 0 to 16. "J" and a number make each object current; Enter opens its menus.
const char* kScript = "key l\n"
                      "key j\ntext 0\nkey enter\n"
                      "key enter\n" // Choose the object to edit
                      "key 2\n"     // Edit the 1st SideDef
                      "key 1\n"     // Change Normal Texture: the wall texture chooser
                      "text BROWN1\nkey enter\n"
                      "key s\n"
                      "key j\ntext 0\nkey enter\n"
                      "key enter\n" // Edit Sector #0
                      "key 1\n"     // Change Floor height
                      "text 16\nkey enter\n"
                      "key f2\n"
                      "key enter\n" // the proposed file name, MAP01.WAD
                      "key esc\n";  // saved: leaves without a question

// The ten entries after a level's marker, by name.
std::map<std::string, std::string> LevelEntries(const std::string& wadBytes,
                                                const std::string& marker) {
    const auto entries = WadEntries(wadBytes);
    std::map<std::string, std::string> level;
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].first == marker)
            for (size_t j = i + 1; j < entries.size() && j <= i + 10; j++)
                level[entries[j].first] = entries[j].second;
    return level;
}

// Runs forward and turns a little, ten times over: 700 tics.
std::vector<DemoCommand> RunAndTurn() {
    std::vector<DemoCommand> commands;
    for (int i = 0; i < 10; i++)
        commands.insert(commands.end(), {{50, 50}, {20, 0, 0, 4}});
    return commands;
}

} // namespace

TEST(PropertiesProgram, TextureAndFloorHeightChangedSavedAndPlayed) {
    const std::string dir = MakeTempDir();
    const ProgramRun run = RunMav2WithScript(dir, {"-w", Freedoom2Path()}, "E 1\nQ\n", kScript);
    const std::string& output = run.output;
    ASSERT_EQ(run.status, 0) << output;

    auto original = LevelEntries(ReadFileBytes(Freedoom2Path()), "MAP01");
    auto saved = LevelEntries(ReadFileBytes(dir + "/MAP01.WAD"), "MAP01");
    ASSERT_EQ(saved.size(), 10u) << output;
    // Only the two values differ: SideDef 0's normal texture, Sector 0's floor height.
    std::string sidedefs = original["SIDEDEFS"], sectors = original["SECTORS"];
    sidedefs.replace(20, 8, std::string("BROWN1\0\0", 8));
    sectors.replace(0, 2, std::string("\x10\x00", 2));
    EXPECT_EQ(saved["SIDEDEFS"], sidedefs);
    EXPECT_EQ(saved["SECTORS"], sectors);
    EXPECT_EQ(saved["THINGS"], original["THINGS"]);

    // The game plays a demo on the saved level just as on the original one.
    WriteFileBytes(dir + "/mav01.lmp", MakeDemo(1, RunAndTurn()));
    const DemoPlay before = PlayDemo(dir, "", "mav01");
    const DemoPlay after = PlayDemo(dir, "MAP01.WAD", "mav01");
    EXPECT_EQ(before.gametics, 700) << before.output;
    EXPECT_NE(after.output.find("MAP01.WAD"), std::string::npos) << after.output;
    EXPECT_EQ(after.gametics, 700) << after.output;
}
