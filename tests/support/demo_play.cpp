// Playing a level in the game engine: demos made by tests, and what the engine reports.
#include "support/demo_play.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "support/level_wad.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Makes demo files byte by byte, runs a Doom engine on them through the shell, and picks the
// results out of the engine's printed output and statistics file. Both players build their options
// and share one runner, which returns everything the engine printed. WritePlayableLevel comes
// earlier in a test's path, as it makes the patch WAD that a demo can then be played on.
const char kEngine[] = "/usr/games/chocolate-doom";

} // namespace

std::string MakeDemo(int map, const std::vector<DemoCommand>& commands) {
    // version, skill, episode, map, deathmatch, respawn, fast, nomonsters, console player,
    // players in game
    std::string demo = {char(109), 2, 1, char(map), 0, 0, 0, 1, 0, 1, 0, 0, 0};
    // One tic takes four bytes, so a command with tics = 3 is written three times, and one with
    // tics = 0 adds nothing.
    for (const DemoCommand& c : commands)
        for (int t = 0; t < c.tics; t++)
            demo += {char(c.forward), char(c.side), char(c.turn), char(c.buttons)};
    // The byte 0x80 ends the demo where the next tic would start.
    demo += char(0x80);
    return demo;
}

namespace {

// Runs the engine headless in `dir`, bounded in time, on freedoom2.wad and `pwad`.
std::string RunEngine(const std::string& dir, const std::string& engine, const std::string& pwad,
                      const std::string& options, const std::string& out) {
    // HOME points at the test's directory, and both output streams go to one file so that the
    // timing line is found on either. The single quotes keep paths with spaces whole.
    const std::string command = "cd '" + dir + "' && HOME='" + dir +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 " +
                                engine + " -iwad '" + Freedoom2Path() + "'" +
                                (pwad.empty() ? "" : " -file '" + pwad + "'") + " " + options +
                                " >'" + out + "' 2>&1";
    // The exit status is not used; a failed run shows in the output, where a missing timing line
    // gives -1 gametics.
    std::system(command.c_str());
    return ReadFileBytes(out);
}

long TimedGametics(const std::string& output) {
    std::smatch m;
    static const std::regex timed("[Tt]imed ([0-9]+) gametics in [0-9]+ realtics");
    return std::regex_search(output, m, timed) ? std::stol(m[1]) : -1;
}

} // namespace

DemoPlay PlayDemo(const std::string& dir, const std::string& pwad, const std::string& demoName) {
    const std::string out = dir + "/" + demoName + ".out", stats = dir + "/" + demoName + ".stats";
    const std::string output = RunEngine(dir, kEngine, pwad,
                                         "-nosound -nomusic -nogui -noautoload -statdump '" +
                                             stats + "' -timedemo " + demoName,
                                         out);
    return {TimedGametics(output), ReadFileBytes(stats), output};
}

DemoPlay PlayDemoInDsda(const std::string& dir, const std::string& pwad,
                        const std::string& demoName, int complevel) {
    const std::string out = dir + "/" + demoName + ".out", stats = dir + "/levelstat.txt";
    // The statistics file has a fixed name in the shared directory, so an earlier run's file is
    // removed lest it be read as this run's result.
    std::remove(stats.c_str());
    const std::string output =
        RunEngine(dir, "/usr/games/dsda-doom", pwad,
                  "-nosound -nomusic -complevel " + std::to_string(complevel) +
                      " -levelstat -timedemo " + demoName,
                  out);
    return {TimedGametics(output), ReadFileBytes(stats), output};
}

bool WritePlayableLevel(const std::string& dir, const FixtureLevel& records,
                        const std::string& wadName, std::string* output) {
    WadBuilder wad;
    AddLevel(wad, "MAP01", records);
    WriteFileBytes(dir + "/in.wad", wad.Bytes());
    const ProgramRun build =
        RunProgram(MAVNODES_BINARY, dir, {"-main", Freedoom2Path(), "in.wad", wadName}, "");
    *output = build.output;
    // The output is stored before this test, so callers have it after success too.
    return build.status == 0;
}
