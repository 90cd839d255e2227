// A Boom level whose door, lift and floor are generalized types made through the menus is
// played by dsda-doom at Boom's complevel: a demo opens the door, rides the lift over a step it
// cannot climb, waits for the floor that bars the way to go down, and reaches the exit; the
// same demo without the use press stays behind the closed door.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "level/level.h"
#include "menu_session.h"
#include "names/names.h"
#include "support/demo_play.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"

namespace {

using GeneralizedPlay = PropertyMenus;

// Rooms along x, 128 deep: A (the start, 0..256), the closed door D (256..288), B (288..416),
// the lift L (416..480, up at 64), C (480..608, floor 64), the barrier F (608..640, floor 160),
// X (640..768, floor 64) and X2; the line from X to X2 ends the level.
FixtureLevel BoomRooms() {
    return RoomsInARow({{256, 0, 256},
                        {32, 0, 0},
                        {128, 0, 256},
                        {64, 64, 256},
                        {128, 64, 256},
                        {32, 160, 256},
                        {128, 64, 256},
                        {64, 64, 256}});
}
// The dividing LineDef between room k and room k + 1 (its first side is room k).
constexpr int16_t Divider(int16_t k) {
    return int16_t(17 + k);
}
constexpr int16_t kLift = 3, kBarrier = 5;

// Runs to the door, presses Use, waits for it to open, then runs east until the end.
std::vector<DemoCommand> ThroughToTheExit(bool use) {
    return {{30, 50}, {1, 0, 0, 0, uint8_t(use ? kUseButton : 0)}, {30}, {400, 50}};
}

TEST_F(GeneralizedPlay, TheDemoOpensTheDoorRidesTheLiftAndReachesTheExit) {
    const char* saved = settings.game;
    settings.game = "boom";
    SetUpLevel(BoomRooms());
    // The door: DR, fast, open-stay (kind 3, trigger 8 = DR, speed 3 = fast, kind 2 = open-stay).
    Edit(OT_LINEDEFS, {Divider(0)}, "1 2 g 3 2 8 3 3 4 2 7");
    // The lift, set off walking from D into B: WR, fast, 3 s, to the lowest neighbour floor.
    Edit(OT_LINEDEFS, {Divider(1)}, "1 2 g 5 2 2 3 3 5 2 7");
    Edit(OT_LINEDEFS, {Divider(1)}, "1 3 1 enter");
    Edit(OT_SECTORS, {kLift}, "7 1 enter");
    // The barrier, set off walking from L into C: W1, normal speed, down to the lowest neighbour.
    Edit(OT_LINEDEFS, {Divider(3)}, "1 2 g 1 3 2 6 2 9");
    Edit(OT_LINEDEFS, {Divider(3)}, "1 3 2 enter");
    Edit(OT_SECTORS, {kBarrier}, "7 2 enter");
    const FixtureLevel made = CurrentLevel();
    settings.game = saved;
    EXPECT_EQ(made.linedefs[Divider(0)].type, 15415) << "DR Door open-stay, fast";
    EXPECT_EQ(made.linedefs[Divider(1)].type, 13393) << "WR Lift, fast, 3 s";
    EXPECT_EQ(made.linedefs[Divider(3)].type, 0x6088) << "W1 Floor down to lowest, normal";

    const std::string dir = MakeTempDir();
    std::string built;
    ASSERT_TRUE(WritePlayableLevel(dir, made, "boom.wad", &built)) << built;
    WriteFileBytes(dir + "/through.lmp", MakeDemo(1, ThroughToTheExit(true)));
    WriteFileBytes(dir + "/push.lmp", MakeDemo(1, ThroughToTheExit(false)));
    const DemoPlay through = PlayDemoInDsda(dir, "boom.wad", "through", 9);
    EXPECT_NE(through.output.find("boom v2.02"), std::string::npos) << through.output;
    EXPECT_NE(through.statdump.find("MAP01"), std::string::npos)
        << "the player did not reach the exit:\n"
        << through.output;
    const DemoPlay pushed = PlayDemoInDsda(dir, "boom.wad", "push", 9);
    EXPECT_EQ(pushed.statdump.find("MAP01"), std::string::npos) << "the closed door let him by";
    EXPECT_GT(pushed.gametics, 0) << pushed.output;
}

} // namespace
