// The game's renderer limits: levels made to see just 128 visplanes from player 1's start and
// just 129; the 3D view's count tells them apart, the game plays the first and stops on the
// second, and mavnodes -limits finds the overflow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/swap.h"
#include "support/demo_play.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/png_reader.h"
#include "support/program.h"
#include "support/wad_builder.h"
#include "view3d/camera.h"
#include "view3d/limits.h"
#include "wad/wad.h"

namespace {

// The flats of freedoom2.wad but the sky, in directory order.
std::vector<std::string> FlatNames() {
    std::vector<std::string> names;
    bool inside = false;
    for (const auto& [name, data] : WadEntries(ReadFileBytes(Freedoom2Path()))) {
        if (name == "F_START") inside = true;
        if (name == "F_END") inside = false;
        if (inside && data.size() == 4096 && name != "F_SKY1") names.push_back(name);
    }
    return names;
}

// A room with player 1's start at (0, 0) facing east and `count` platforms 8 high in front of
// it, each with a flat of its own: each platform's floor is a visplane of its own, and so is the
// ceiling of the first `ownCeilings` of them.
FixtureLevel Platforms(int count, int ownCeilings, const std::vector<std::string>& flats) {
    FixtureLevel f;
    f.Room({{-64, -1024}, {-64, 1024}, {2048, 1024}, {2048, -1024}});
    f.AddThing(0, 0, 1);
    int made = 0;
    for (int x = 96; made < count && x < 1900; x += 48)
        for (int y = -x + 64; made < count && y + 24 < x - 64; y += 48) {
            const int16_t sector = int16_t(f.sectors.size());
            f.AddSector();
            Sector& s = f.sectors.back();
            s.floorHeight = 8;
            SetName8(s.floorTexture, flats[size_t(made) % flats.size()].c_str());
            if (made < ownCeilings) SetName8(s.ceilingTexture, "CEIL5_1");
            const int16_t v = int16_t(f.vertexes.size());
            f.AddVertex(int16_t(x), int16_t(y))
                .AddVertex(int16_t(x), int16_t(y + 24))
                .AddVertex(int16_t(x + 24), int16_t(y + 24))
                .AddVertex(int16_t(x + 24), int16_t(y));
            for (int16_t i = 0; i < 4; i++) {
                f.Line(int16_t(v + i), int16_t(v + (i + 1) % 4), sector, 0);
                SetName8(f.sidedefs[f.sidedefs.size() - 2].normalTexture, "-");
                SetName8(f.sidedefs.back().normalTexture, "-");
                SetName8(f.sidedefs.back().lowerTexture, "STARTAN3");
            }
            made++;
        }
    return f;
}

TEST(RenderLimits, OneVisplaneMoreThanTheGameHoldsStopsIt) {
    const std::string dir = MakeTempDir();
    const std::vector<std::string> flats = FlatNames();
    ASSERT_GE(flats.size(), 140u);
    // Levels with 46 to 53 platforms, 0 to 3 of them with a ceiling of their own, as
    // MAP01..MAP32, their play data built by mavnodes.
    WadBuilder wad;
    for (int n = 1; n <= 32; n++) {
        char marker[8];
        snprintf(marker, sizeof marker, "MAP%02d", n);
        AddLevel(wad, marker, Platforms(46 + (n - 1) / 4, (n - 1) % 4, flats));
    }
    WriteFileBytes(dir + "/in.wad", wad.Bytes());
    const ProgramRun build =
        RunProgram(MAVNODES_BINARY, dir, {"-main", Freedoom2Path(), "in.wad", "levels.wad"}, "");
    ASSERT_EQ(build.status, 0) << build.output;

    // The count of each level at player 1's start, as the 3D view has it at 320x200.
    SwapSetup();
    LoadMainWad(Freedoom2Path());
    LoadPatchWad((dir + "/levels.wad").c_str());
    int just128 = 0, just129 = 0;
    for (int n = 1; n <= 32; n++) {
        ASSERT_TRUE(LoadLevel(int16_t(n)));
        Scene scene = BuildScene();
        EXPECT_TRUE(scene.stored);
        Art art;
        PrepareArt(&art, n);
        Camera3d camera;
        ASSERT_TRUE(PlayerStartCamera(scene, &camera));
        View3dCounts counts;
        View3dRenderer renderer;
        Frame3d frame{320, 200, {}};
        DrawView3d(&renderer, scene, &art, camera, &frame, nullptr, &counts);
        if (counts.visplanes == 128 && !just128) just128 = n;
        if (counts.visplanes == 129 && !just129) just129 = n;
        UnloadLevel();
    }
    CloseAllWads();
    ASSERT_GT(just128, 0) << "no level sees just 128 visplanes";
    ASSERT_GT(just129, 0) << "no level sees just 129 visplanes";

    // The game at full screen (the 3D view's 320x200): the first plays, the second stops.
    const std::string config = dir + "/.local/share/chocolate-doom";
    ASSERT_EQ(std::system(("mkdir -p '" + config + "'").c_str()), 0);
    WriteFileBytes(config + "/default.cfg", "screenblocks 11\ndetaillevel 0\n");
    for (int n : {just128, just129}) {
        SCOPED_TRACE(n == just128 ? "128 visplanes" : "129 visplanes");
        const std::string name = "still" + std::to_string(n);
        WriteFileBytes(dir + "/" + name + ".lmp", MakeDemo(n, {{35}}));
        const DemoPlay play = PlayDemo(dir, "levels.wad", name);
        if (n == just128) {
            EXPECT_EQ(play.gametics, 35) << play.output;
        } else {
            EXPECT_NE(play.output.find("no more visplanes"), std::string::npos) << play.output;
        }
    }

    // The scan finds the overflow of the second level and says where.
    const ProgramRun scan = RunProgram(
        MAVNODES_BINARY, dir,
        {"-limits", "-main", Freedoom2Path(), "levels.wad", std::to_string(just129)}, "");
    EXPECT_EQ(scan.status, 2) << scan.output;
    EXPECT_NE(scan.output.find("Visplanes: "), std::string::npos) << scan.output;
    EXPECT_NE(scan.output.find(" of 128 at ("), std::string::npos) << scan.output;

    // The 3D view at the start shows the count on its info line, red only past the limit (at
    // 640x480 the line is below the 640x400 picture, the counts on its third row).
    for (int n : {just128, just129}) {
        SCOPED_TRACE(n == just128 ? "128 visplanes" : "129 visplanes");
        const ProgramRun view = RunMav2WithScript(
            dir, {"-w", Freedoom2Path(), "-file", "levels.wad"}, "E " + std::to_string(n) + "\nQ\n",
            "key f4\nkey home\nscreenshot counts.png\nkey esc\nkey esc\n");
        ASSERT_EQ(view.status, 0) << view.output;
        RgbImage shot;
        ASSERT_TRUE(ReadPng(dir + "/counts.png", &shot));
        int red = 0;
        for (int y = 422; y < 430; y++)
            for (int x = 2; x < 82; x++) // "VP 129/128"
                red += shot.At(x, y, 0) > 2 * shot.At(x, y, 1) + 40;
        if (n == just128)
            EXPECT_EQ(red, 0);
        else
            EXPECT_GT(red, 20);
    }

    // The Check menu's last item says the same in a box (and in the log, in debug mode).
    const ProgramRun session = RunMav2WithScript(
        dir, {"-w", Freedoom2Path(), "-file", "levels.wad", "-d"},
        "E " + std::to_string(just129) + "\nQ\n", "key f10\nkey 7\nkey esc\nkey esc\n");
    EXPECT_EQ(session.status, 0) << session.output;
    const std::string log = ReadFileBytes(dir + "/MAV2.LOG");
    EXPECT_NE(log.find("\tVisplanes: "), std::string::npos) << log;
}

} // namespace
