// Playing a level in the game engine: demos made by tests, and what the engine reports.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/level_fixture.h"

// `tics` game tics of one player command.
struct DemoCommand {
    int tics;
    int8_t forward = 0; // 25 walks, 50 runs; negative backwards
    int8_t side = 0;
    uint8_t turn = 0; // high byte of the turn angle per tic
    uint8_t buttons = 0;
};
inline constexpr uint8_t kUseButton = 2;

// A single-player DOOM II demo (version 1.9 format) of MAPnn at "Hurt me plenty", without
// monsters.
std::string MakeDemo(int map, const std::vector<DemoCommand>& commands);

struct DemoPlay {
    long gametics;        // from the engine's "timed N gametics" line, -1 without it
    std::string statdump; // the engine's statistics of every level completed
    std::string output;
};
// Plays `demoName`.lmp from `dir` with -timedemo on freedoom2.wad plus `pwad` (in `dir`, or
// empty for none), headless and bounded in time.
DemoPlay PlayDemo(const std::string& dir, const std::string& pwad, const std::string& demoName);
// The same in dsda-doom at this complevel (9 Boom, 21 MBF21); `statdump` holds the engine's
// levelstat.txt, a line for each level completed.
DemoPlay PlayDemoInDsda(const std::string& dir, const std::string& pwad,
                        const std::string& demoName, int complevel);

// Writes the records as MAP01 of the patch WAD `dir`/`wadName` with the play data built by
// mavnodes; false (with mavnodes' output in `output`) when that failed.
bool WritePlayableLevel(const std::string& dir, const FixtureLevel& records,
                        const std::string& wadName, std::string* output);
