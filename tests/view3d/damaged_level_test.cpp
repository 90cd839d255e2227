// Damaged levels in the 3D view: what can be drawn is drawn, the rest is left out, and nothing
// reaches outside the level's arrays (run under the sanitizers too).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/level.h"
#include "level/swap.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"
#include "view3d/camera.h"
#include "view3d/view3d.h"
#include "wad/wad.h"

namespace {

// Each test starts with the main WAD loaded and ends with the level cleared and the WADs closed,
// even when an ASSERT leaves the test early. The tests then damage either the level before the
// scene is built from it, or a copy of a scene already built, and draw the result.
class DamagedLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        SwapSetup();
        LoadMainWad(Freedoom2Path());
    }
    void TearDown() override {
        ClearLevel();
        CloseAllWads();
    }
};

// How many pixels of a 320x200 frame from inside the left room, in eight directions, are drawn
// (not palette index 0), the fewest of the eight.
int FewestDrawn(const Scene& scene) {
    Art art;
    PrepareArt(&art, 1);
    View3dRenderer renderer;
    int fewest = 320 * 200;
    for (int a = 0; a < 8; a++) {
        // Steps of 45 degrees from one spot, so the eight views go once round the room.
        Camera3d camera{32 * fracUnit, 64 * fracUnit, 41 * fracUnit, Angle(a) * ang45};
        Frame3d frame;
        frame.width = 320;
        frame.height = 200;
        View3dPick pick;
        View3dCounts counts;
        DrawView3d(&renderer, scene, &art, camera, &frame, &pick, &counts);
        int drawn = 0;
        for (uint8_t p : frame.pixels)
            drawn += p != 0;
        // The minimum is kept, so one badly drawn direction fails the case even if the other seven
        // are full.
        fewest = std::min(fewest, drawn);
    }
    return fewest;
}

TEST_F(DamagedLevel, WhatCanBeDrawnIsDrawn) {
    struct Case {
        const char* name;
        std::function<void(FixtureLevel&)> damage;
        // 60000 is 93.75 % of the frame; 0 asks only that drawing comes to an end.
        int leastDrawn; // of 64000 pixels
    } cases[] = {
        {"sound", [](FixtureLevel&) {}, 60000},
        {"a Sector with no lines", [](FixtureLevel& l) { l.AddSector(); }, 60000},
        {"a SideDef naming a missing Sector", [](FixtureLevel& l) { l.sidedefs[3].sector = 99; },
         20000},
        {"a SideDef naming a negative Sector", [](FixtureLevel& l) { l.sidedefs[0].sector = -5; },
         20000},
        {"a LineDef naming a missing SideDef",
         [](FixtureLevel& l) { l.linedefs[2].secondSideDef = 300; }, 20000},
        {"textures and flats that do not exist",
         [](FixtureLevel& l) {
             for (SideDef& s : l.sidedefs) {
                 SetName8(s.normalTexture, "NOSUCH");
                 SetName8(s.upperTexture, "NOSUCH2");
             }
             SetName8(l.sectors[0].floorTexture, "NOFLAT");
         },
         10000},
        {"heights at the ends of the 16-bit range",
         [](FixtureLevel& l) {
             // The gap between these two heights is 65535, more than a 16-bit difference can hold.
             l.sectors[0].floorHeight = -32768;
             l.sectors[0].ceilingHeight = 32767;
             l.sectors[1].floorHeight = 32767;
         },
         0},
        {"Things the game does not know and a shadow",
         [](FixtureLevel& l) {
             l.AddThing(96, 64, 4242);
             l.AddThing(100, 70, 58);
             l.AddThing(100, 50, 3001);
         },
         60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so that one case's damage does not carry over into the
        // next.
        FixtureLevel fixture = TwoRooms();
        c.damage(fixture);
        SetUpLevel(fixture);
        Scene scene = BuildScene();
        // An empty scene would make the case with a least of 0 pass without testing the drawing.
        ASSERT_FALSE(scene.subSectors.empty());
        EXPECT_GE(FewestDrawn(scene), c.leastDrawn);
        ClearLevel();
    }
}

// Play data that points outside its arrays, or into a circle, draws nothing and stops.
TEST_F(DamagedLevel, BrokenTreesNeitherCrashNorCircle) {
    SetUpLevel(TwoRooms());
    Scene built = BuildScene();
    ASSERT_FALSE(built.nodes.empty());
    Art art;
    PrepareArt(&art, 1);
    View3dRenderer renderer;
    Frame3d frame;
    frame.width = 64;
    frame.height = 40;
    Camera3d camera{32 * fracUnit, 64 * fracUnit, 41 * fracUnit, 0};
    for (int damage = 0; damage < 4; damage++) {
        SCOPED_TRACE(damage);
        // The damage goes into a copy, so each turn starts from the intact scene and has just one
        // fault.
        Scene scene = built;
        SceneNode& root = scene.nodes.back();
        if (damage == 0) root.children[0] = root.children[1] = 0xFFFF;
        // 1 << 20 is 1048576, far past the end of the arrays of a level with two rooms.
        if (damage == 1) scene.subSectors[0] = {1 << 20, 5};
        if (damage == 2) scene.segs[0].v1 = 1 << 20;
        if (damage == 3) scene.segs[0].lineDef = 30000;
        // The check comes after the damage and before the drawing, and gets the scene by pointer.
        // Nothing is compared afterwards: the test passes by reaching its end.
        CheckScene(&scene);
        DrawView3d(&renderer, scene, &art, camera, &frame);
    }
}

} // namespace
