// Walking in the 3D view (F4): the eye climbs steps of up to 24 units and stops at a higher one;
// flying passes it; leaving puts the map's centre at the camera.
#include <gtest/gtest.h>

#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "platform/input.h"

namespace {

// A corridor going east in three Sectors, floors 0, 24 and 49 (steps of 24, then 25), player 1
// at (64, 64) facing east.
FixtureLevel Steps() {
    FixtureLevel f;
    for (int16_t x : {0, 256, 512, 768})
        f.AddVertex(x, 0).AddVertex(x, 128);
    // Vertexes: 2k at (256k, 0), 2k+1 at (256k, 128).
    f.AddSector().AddSector().AddSector();
    for (int16_t i = 0; i < 3; i++) {
        f.sectors[size_t(i)].floorHeight = int16_t(i == 0 ? 0 : i == 1 ? 24 : 49);
        f.sectors[size_t(i)].ceilingHeight = 200;
    }
    f.Line(0, 1, 0, -1);
    for (int16_t i = 0; i < 3; i++) {
        f.Line(int16_t(2 * i + 1), int16_t(2 * i + 3), i, -1); // north wall
        f.Line(int16_t(2 * i + 2), int16_t(2 * i), i, -1);     // south wall
    }
    f.Line(3, 2, 0, 1);
    f.Line(5, 4, 1, 2);
    f.Line(7, 6, 2, -1);
    f.AddThing(64, 64, 1);
    return f;
}

TEST_F(EditorSession, WalkingClimbsTwentyFourUnitsAndFlyingPassesMore) {
    struct Case {
        const char* name;
        bool flying;
        int16_t leastX, mostX; // where the camera ends, after 60 steps of 8 east of x = 64
    } cases[] = {
        {"walking", false, 504, 511},
        {"flying", true, 543, 544}, // the game's cosine of 0 is just below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start(Steps());
        PushKey(KEY_F4);
        PushKey(KEY_HOME);
        if (c.flying) PushKey(CharKeyCode('f'));
        for (int i = 0; i < 60; i++)
            PushKey(KEY_UP);
        PushKey(KEY_ESC);
        ASSERT_TRUE(Run());
        EXPECT_GE(view.viewX, c.leastX);
        EXPECT_LE(view.viewX, c.mostX);
        EXPECT_EQ(view.viewY, 64);
    }
}

} // namespace
