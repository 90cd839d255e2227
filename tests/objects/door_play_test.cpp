// A door made by BuildDoor opens in the game: a demo walks through it to the exit.
#include <gtest/gtest.h>

#include "objects/constructions.h"
#include "support/demo_play.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"

namespace {

// Four rooms in a row along x, 128 high: A (0..256, the player faces east at x 64), the door
// Sector 1 (256..288), B1 (288..416) and B2 (416..544); the line from B1 to B2 ends the level.
FixtureLevel RoomsToTheExit() {
    return RoomsInARow({{256}, {32}, {128}, {128}});
}

// Walks into the door, presses Use once, waits for it to open and walks on.
const std::vector<DemoCommand> kThroughTheDoor = {
    {35, 25}, {1, 0, 0, 0, kUseButton}, {70}, {70, 25}};

TEST(DoorInTheGame, TheDemoWalksThroughToTheExit) {
    const FixtureLevel rooms = RoomsToTheExit();
    SetUpLevel(rooms);
    BuildDoor(1);
    const FixtureLevel withDoor = CurrentLevel();
    ClearLevel();
    ASSERT_EQ(withDoor.sectors[1].ceilingHeight, withDoor.sectors[1].floorHeight) << "closed";

    const std::string dir = MakeTempDir();
    std::string built;
    ASSERT_TRUE(WritePlayableLevel(dir, withDoor, "door.wad", &built)) << built;
    WriteFileBytes(dir + "/through.lmp", MakeDemo(1, kThroughTheDoor));
    std::vector<DemoCommand> noUse = kThroughTheDoor;
    noUse[1].buttons = 0;
    WriteFileBytes(dir + "/push.lmp", MakeDemo(1, noUse));

    DemoPlay opened = PlayDemo(dir, "door.wad", "through");
    EXPECT_NE(opened.statdump.find("MAP01"), std::string::npos)
        << "the player did not reach the exit:\n"
        << opened.output;
    DemoPlay pushed = PlayDemo(dir, "door.wad", "push");
    EXPECT_EQ(pushed.statdump.find("MAP01"), std::string::npos)
        << "a closed door let the player through";
    EXPECT_GT(pushed.gametics, 0) << pushed.output;
}

} // namespace
