// A whole session of mav2 on a level written by the test: a door and a lift made from Sectors
// through the operations menus, the level saved with F2; the game plays the saved level, and a
// demo opens the door, rides the lift and reaches the exit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "objects/constructions.h"
#include "support/demo_play.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"

namespace {

// Sectors, west to east: 0 the start room (0..256), 1 the door (256..288), 2 a room
// (288..416), 3 the lift (416..480, floor 0, ceiling 96), 4 a raised room (480..608, floor 64)
// and 5 beyond it (608..736); crossing from 4 into 5 ends the level.
constexpr int16_t kDoor = 1, kLift = 3;
// LineDefs: 2k + 1 and 2k + 2 are the walls of room k, 13 + k the line east of it.
constexpr int16_t kDoorWalls[] = {3, 4}, kLiftWalls[] = {7, 8};
constexpr int16_t kIntoDoor = 13, kOutOfDoor = 14, kOntoLift = 15, kOffLift = 16;

// The door's and the lift's walls have no texture yet: building them gives them theirs.
FixtureLevel DoorAndLiftRooms() {
    FixtureLevel f = RoomsInARow({{256}, {32}, {128}, {64, 0, 96}, {128, 64, 192}, {128, 64, 192}});
    for (int16_t walls : {kDoorWalls[0], kDoorWalls[1], kLiftWalls[0], kLiftWalls[1]})
        SetName8(f.sidedefs[f.linedefs[walls].firstSideDef].normalTexture, "-");
    return f;
}

// Sectors mode; "J" and a number make the Sector current; F8 (and then Alt+I, the Misc menu)
// offers the operations on it: item 3 makes the door, item 4 the lift. F2: the start check
// (players 2 to 4 are missing; "n" saves all the same), the file name, the node rebuild.
const char kScript[] = "key s\n"
                       "key j\ntext 1\nkey enter\n"
                       "key f8\nkey 3\n" // Make door from Sector
                       "key j\ntext 3\nkey enter\n"
                       "key alt+i\nkey 4\n" // Make lift from Sector
                       "key f2\n"
                       "key n\n"
                       "text DOORLIFT.WAD\nkey enter\n"
                       "key y\n"    // rebuild the nodes
                       "key esc\n"; // saved: leaves without a question

// Walks into the door and presses Use, waits for it to open, walks to the lift and presses
// Use, then walks on: onto the lift while it is down, up with it, and over the exit line.
const std::vector<DemoCommand> kThroughDoorAndLift = {
    {35, 25}, {1, 0, 0, 0, kUseButton}, {70}, {35, 25}, {1, 0, 0, 0, kUseButton}, {200, 25}};
constexpr size_t kUseDoor = 1, kUseLift = 4;

std::string Name(const char (&field)[8]) {
    return std::string(field, strnlen(field, 8));
}

// The door and the lift as the saved file holds them: types, flags, tags, textures and heights.
void ExpectDoor(const FixtureLevel& saved) {
    const Sector& door = saved.sectors[kDoor];
    EXPECT_EQ(door.ceilingHeight, door.floorHeight) << "the door starts closed";
    for (int16_t n : {kIntoDoor, kOutOfDoor}) {
        SCOPED_TRACE(n);
        const LineDef& l = saved.linedefs[n];
        EXPECT_EQ(l.type, 1);
        EXPECT_EQ(l.flags, 4);
        const SideDef& outside = saved.sidedefs[l.firstSideDef];
        const SideDef& inside = saved.sidedefs[l.secondSideDef];
        EXPECT_NE(outside.sector, kDoor);
        EXPECT_EQ(inside.sector, kDoor);
        EXPECT_EQ(Name(outside.upperTexture), "BIGDOOR2");
        EXPECT_EQ(Name(outside.normalTexture), "-");
        EXPECT_EQ(Name(inside.normalTexture), "-");
    }
    for (int16_t n : kDoorWalls) {
        const LineDef& l = saved.linedefs[n];
        EXPECT_EQ(l.flags, 17) << n;
        const SideDef& track = saved.sidedefs[l.firstSideDef];
        EXPECT_EQ(Name(track.normalTexture), "DOORTRAK") << n;
        EXPECT_EQ(Name(track.upperTexture), "-") << n;
        EXPECT_EQ(Name(track.lowerTexture), "-") << n;
    }
}

void ExpectLift(const FixtureLevel& saved) {
    const Sector& lift = saved.sectors[kLift];
    EXPECT_EQ(lift.floorHeight, 64) << "up to the higher neighbour";
    EXPECT_EQ(lift.ceilingHeight, 64 + 56);
    EXPECT_EQ(lift.tag, 1) << "the first free tag";
    // From the room at floor 0: used from there, the lift's inside has no lower wall.
    const LineDef& on = saved.linedefs[kOntoLift];
    EXPECT_EQ(on.type, 62);
    EXPECT_EQ(saved.sidedefs[on.firstSideDef].sector, kLift - 1);
    EXPECT_EQ(Name(saved.sidedefs[on.firstSideDef].lowerTexture), "SHAWN2");
    EXPECT_EQ(Name(saved.sidedefs[on.secondSideDef].lowerTexture), "-");
    // To the room at floor 64: walked over, reversed so that its first side faces the lift.
    const LineDef& off = saved.linedefs[kOffLift];
    EXPECT_EQ(off.type, 88);
    EXPECT_EQ(saved.sidedefs[off.firstSideDef].sector, kLift);
    EXPECT_EQ(Name(saved.sidedefs[off.firstSideDef].lowerTexture), "SHAWN2");
    EXPECT_EQ(Name(saved.sidedefs[off.secondSideDef].lowerTexture), "SHAWN2");
    for (const LineDef* l : {&on, &off}) {
        EXPECT_EQ(l->flags, 4);
        EXPECT_EQ(l->sectorTag, lift.tag);
        EXPECT_EQ(Name(saved.sidedefs[l->firstSideDef].normalTexture), "-");
        EXPECT_EQ(Name(saved.sidedefs[l->secondSideDef].normalTexture), "-");
    }
    for (int16_t n : kLiftWalls) {
        const LineDef& l = saved.linedefs[n];
        EXPECT_EQ(l.flags, 1) << n;
        EXPECT_EQ(Name(saved.sidedefs[l.firstSideDef].normalTexture), "GRAY4") << n;
    }
}

TEST(DoorAndLiftProgram, MadeThroughTheMenusSavedAndPlayed) {
    const FixtureLevel rooms = DoorAndLiftRooms();
    const std::string dir = MakeTempDir();
    WadBuilder wad;
    AddLevel(wad, "MAP01", rooms);
    WriteFileBytes(dir + "/ROOMS.WAD", wad.Bytes());

    ProgramRun run =
        RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-file", "ROOMS.WAD"}, "E 1\nQ\n", kScript);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string bytes = ReadFileBytes(dir + "/DOORLIFT.WAD");
    const FixtureLevel saved = LevelOfWad(bytes, "MAP01");
    ASSERT_EQ(saved.linedefs.size(), rooms.linedefs.size()) << run.output;
    ASSERT_EQ(saved.sectors.size(), rooms.sectors.size());
    ExpectDoor(saved);
    ExpectLift(saved);

    // Nothing else differs from the two operations called directly.
    SetUpLevel(rooms);
    BuildDoor(kDoor);
    BuildLift(kLift);
    const FixtureLevel built = CurrentLevel();
    ClearLevel();
    ExpectSameRecords(built, saved);

    // The game: through the door and up the lift to the exit; without Use at the door (closed)
    // or at the lift (up), the player does not get there.
    WriteFileBytes(dir + "/through.lmp", MakeDemo(1, kThroughDoorAndLift));
    DemoPlay through = PlayDemo(dir, "DOORLIFT.WAD", "through");
    EXPECT_NE(through.statdump.find("MAP01"), std::string::npos)
        << "the player did not reach the exit:\n"
        << through.output;
    for (const auto& [use, demo] : {std::pair{kUseDoor, "closed"}, std::pair{kUseLift, "up"}}) {
        SCOPED_TRACE(demo);
        std::vector<DemoCommand> withoutUse = kThroughDoorAndLift;
        withoutUse[use].buttons = 0;
        WriteFileBytes(dir + "/" + demo + ".lmp", MakeDemo(1, withoutUse));
        DemoPlay stopped = PlayDemo(dir, "DOORLIFT.WAD", demo);
        EXPECT_GT(stopped.gametics, 0) << stopped.output;
        EXPECT_EQ(stopped.statdump.find("MAP01"), std::string::npos) << "the player got through:\n"
                                                                     << stopped.output;
    }
}

} // namespace
