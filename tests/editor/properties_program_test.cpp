// A whole session on MAP01 of freedoom2.wad: a wall texture through the chooser and a Sector's
// floor height through the property menus, saved with F2, and the saved level played by the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include "support/wad_builder.h"

namespace {

const char kEngine[] = "/usr/games/chocolate-doom";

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

// A demo of MAP01 (the 1.9 format): the player runs forward and turns a little for `tics` tics.
std::string Demo(int tics) {
    std::string demo = {109, 2, 1, 1, 0, 0, 0,
                        0,   0, 1, 0, 0, 0}; // version, skill, map 1, one player
    for (int t = 0; t < tics; t++)
        demo += std::string{char(t % 70 < 50 ? 50 : 0), 0, char(t % 70 < 50 ? 0 : 4), 0};
    return demo + char(0x80);
}

// "timed N gametics in M realtics": N, or -1 when the line is missing.
long GameTics(const std::string& output) {
    std::smatch m;
    static const std::regex timed("timed ([0-9]+) gametics in [0-9]+ realtics");
    return std::regex_search(output, m, timed) ? std::stol(m[1]) : -1;
}

std::string PlayDemo(const std::string& dir, const std::string& patch) {
    const std::string out = dir + "/play" + (patch.empty() ? "" : "-" + patch) + ".txt";
    const std::string command =
        "cd '" + dir + "' && HOME='" + dir +
        "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 " + kEngine + " -iwad '" +
        Freedoom2Path() + "'" + (patch.empty() ? "" : " -file " + patch) +
        " -nosound -nomusic -nogui -noautoload -timedemo mav01.lmp >'" + out + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), -1);
    return ReadFileBytes(out);
}

} // namespace

TEST(PropertiesProgram, TextureAndFloorHeightChangedSavedAndPlayed) {
    const std::string dir = MakeTempDir();
    WriteFileBytes(dir + "/commands.txt", "E 1\nQ\n");
    WriteFileBytes(dir + "/script.txt", kScript);
    const std::string command = "cd '" + dir +
                                "' && MAV2_INPUT=script.txt MAV2_DISPLAY=headless "
                                "SDL_AUDIODRIVER=dummy '" +
                                MAV2_BINARY + "' -w " + Freedoom2Path() +
                                " <commands.txt >output.txt 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadFileBytes(dir + "/output.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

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
    WriteFileBytes(dir + "/mav01.lmp", Demo(700));
    const std::string before = PlayDemo(dir, "");
    const std::string after = PlayDemo(dir, "MAP01.WAD");
    EXPECT_EQ(GameTics(before), 700) << before;
    EXPECT_NE(after.find("MAP01.WAD"), std::string::npos) << after;
    EXPECT_EQ(GameTics(after), 700) << after;
}
