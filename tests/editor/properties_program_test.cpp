// A whole session on MAP01 of freedoom2.wad: a wall texture through the chooser and a Sector's
// floor height through the property menus, saved with F2, and the saved level played by the game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/demo_play.h"
#include "support/png_reader.h"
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

// The flag menu of MAP01's LineDef 5 (flags 12: two-sided, upper texture unpegged) marks the
// items of the set bits with a diamond, seen in a screenshot: the menu stands at (84, 98), item
// n's text at y 122 + 10 (n - 1), its marker at x 126, after "- ".
TEST(PropertiesProgram, TheFlagMenuMarksTheSetBits) {
    const std::string dir = MakeTempDir();
    const char* script = "key l\n"
                         "key j\ntext 5\nkey enter\n"
                         "key enter\n" // Choose the object to edit
                         "key 1\n"     // Edit the LineDef
                         "key 1\n"     // Change Flags
                         "screenshot flags.png\n"
                         "key esc\nkey esc\nkey esc\nkey esc\n";
    const ProgramRun run = RunMav2WithScript(dir, {"-w", Freedoom2Path()}, "E 1\nQ\n", script);
    ASSERT_EQ(run.status, 0) << run.output;
    RgbImage shot;
    ASSERT_TRUE(ReadPng(dir + "/flags.png", &shot));
    // The rows of a diamond: the set pixels of each of its eight rows, from the left.
    const char* diamond[8] = {"...#....", "..###...", ".#####..", "#######.",
                              ".#####..", "..###...", "...#....", "........"};
    for (int bit = 1; bit <= 9; bit++) {
        SCOPED_TRACE(bit);
        const int x0 = 126, y0 = 122 + 10 * (bit - 1);
        auto pixel = [&](int x, int y) {
            return std::vector<int>{shot.At(x, y, 0), shot.At(x, y, 1), shot.At(x, y, 2)};
        };
        const auto background = pixel(x0 + 7, y0 + 7);
        const bool set = bit == 3 || bit == 4;
        for (int row = 0; row < 8; row++) {
            std::string seen;
            for (int column = 0; column < 8; column++)
                seen += pixel(x0 + column, y0 + row) == background ? '.' : '#';
            EXPECT_EQ(seen, set ? diamond[row] : "........") << "row " << row;
        }
    }
}
