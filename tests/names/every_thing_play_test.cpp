// The game plays a level that holds one Thing of every type the editor offers: none of them is
// a type the game does not know (that stops it at the start of the level).
#include <gtest/gtest.h>

#include <string>

#include "names/things.h"
#include "support/demo_play.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"

namespace {

// One square room 2048 across and 256 high, the player start at (64, 64), and a Thing of each
// given type on a grid, at every skill level.
FixtureLevel RoomWithThings(const std::vector<int16_t>& types) {
    FixtureLevel f;
    f.Room({{0, 0}, {0, 2048}, {2048, 2048}, {2048, 0}});
    f.sectors[0].ceilingHeight = 256;
    f.AddThing(64, 64, 1);
    int16_t n = 0;
    for (int16_t type : types) {
        f.AddThing(int16_t(256 + 160 * (n % 11)), int16_t(256 + 160 * (n / 11)), type);
        n++;
    }
    for (Thing& t : f.things)
        t.whenAppears = 7;
    return f;
}

// The level as a patch WAD with its nodes built, and a demo that stands for a second.
DemoPlay PlayRoom(const std::string& dir, const FixtureLevel& room) {
    std::string built;
    EXPECT_TRUE(WritePlayableLevel(dir, room, "room.wad", &built)) << built;
    WriteFileBytes(dir + "/stand.lmp", MakeDemo(1, {{35}}));
    return PlayDemo(dir, "room.wad", "stand");
}

TEST(EveryThingInTheGame, TheLevelPlays) {
    std::vector<int16_t> offered;
    for (int i = 0; i < thingClassCount; i++)
        offered.insert(offered.end(), thingClasses[i].types,
                       thingClasses[i].types + thingClasses[i].count);
    offered.push_back(23); // typed by number: no class offers it
    const DemoPlay play = PlayRoom(MakeTempDir(), RoomWithThings(offered));
    EXPECT_EQ(play.output.find("Unknown type"), std::string::npos) << play.output;
    EXPECT_EQ(play.gametics, 35) << play.output;

    // The same room with a type the game does not know stops at the start.
    const DemoPlay stopped = PlayRoom(MakeTempDir(), RoomWithThings({90}));
    EXPECT_NE(stopped.output.find("P_SpawnMapThing: Unknown type 90"), std::string::npos)
        << stopped.output;
    EXPECT_EQ(stopped.gametics, -1);
}

} // namespace
