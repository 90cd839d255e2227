// The game plays its own demos on levels rebuilt by mavnodes as on the original levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "support/program.h"
#include "support/wad_builder.h"

namespace {

const char kEngine[] = "/usr/games/chocolate-doom";

// "timed N gametics in M realtics": N, or -1 when the line is missing.
long GameTics(const std::string& output) {
    std::smatch m;
    static const std::regex timed("timed ([0-9]+) gametics in [0-9]+ realtics");
    return std::regex_search(output, m, timed) ? std::stol(m[1]) : -1;
}

TEST(PlayTest, DemosPlayToTheirEndOnRebuiltLevels) {
    std::string dir = MakeTempDir();
    ProgramRun build =
        RunProgram(MAVNODES_BINARY, dir,
                   {Freedoom2Path(), "rebuilt.wad", "MAP02", "MAP10", "MAP15", "MAP26"}, "");
    ASSERT_EQ(build.status, 0) << build.output;
    // DEMO1..DEMO4 play MAP15, MAP10, MAP02 and MAP26. The engine starts the game on options it
    // does not know, so every run is bounded; it ends with status 255 even after a good demo.
    // All eight runs go at once.
    std::string script;
    for (int demo = 1; demo <= 4; demo++) {
        for (bool rebuilt : {false, true}) {
            std::string out =
                dir + "/demo" + std::to_string(demo) + (rebuilt ? "-rebuilt" : "") + ".txt";
            script += "(cd '" + dir + "' && HOME='" + dir +
                      "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 " + kEngine +
                      " -iwad '" + Freedoom2Path() + "'" + (rebuilt ? " -file rebuilt.wad" : "") +
                      " -nosound -nomusic -nogui -noautoload -timedemo demo" +
                      std::to_string(demo) + " >'" + out + "' 2>&1; echo $? >>'" + out + "') &\n";
        }
    }
    script += "wait\n";
    ASSERT_EQ(std::system(script.c_str()), 0);
    for (int demo = 1; demo <= 4; demo++) {
        std::string base = dir + "/demo" + std::to_string(demo);
        std::string original = ReadFileBytes(base + ".txt");
        std::string rebuilt = ReadFileBytes(base + "-rebuilt.txt");
        long expected = GameTics(original);
        ASSERT_GT(expected, 0) << "the original levels did not play demo " << demo << ":\n"
                               << original;
        EXPECT_NE(rebuilt.find("adding rebuilt.wad"), std::string::npos) << rebuilt;
        EXPECT_EQ(GameTics(rebuilt), expected) << "demo " << demo << ":\n" << rebuilt;
        EXPECT_NE(rebuilt.find("\n255\n"), std::string::npos) << rebuilt;
    }
}

} // namespace
