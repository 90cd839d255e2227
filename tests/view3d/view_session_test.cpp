// Whole sessions in the 3D view (F4) on MAP01 of freedoom2.wad: an edit of what the view looks
// at, saved from the map; the same edit undone inside the view; the view's screenshot in the
// 320x200 mode against the renderer's own frame.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "level/level.h"
#include "level/swap.h"
#include "pictures/palette.h"
#include "support/png_reader.h"
#include "support/program.h"
#include "support/wad_builder.h"
#include "view3d/camera.h"
#include "view3d/view3d.h"
#include "wad/wad.h"

namespace {

std::map<std::string, std::string> LevelEntries(const std::string& wadBytes,
                                                const std::string& marker) {
    const auto entries = WadEntries(wadBytes);
    std::map<std::string, std::string> entriesByName;
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].first == marker)
            for (size_t j = i + 1; j < entries.size() && j <= i + 10; j++)
                entriesByName[entries[j].first] = entries[j].second;
    return entriesByName;
}

// What the view looks at from player 1's start of MAP01, turned right by `turned`, and that
// frame.
struct StartView {
    View3dPick pick;
    Frame3d frame;
    uint8_t palette[768];
};
StartView ViewFromStart(int width, int height, Angle turned = 0) {
    StartView v;
    SwapSetup();
    LoadMainWad(Freedoom2Path());
    EXPECT_TRUE(LoadLevel(1));
    Scene scene = BuildScene();
    Art art;
    PrepareArt(&art, 1);
    Camera3d camera;
    EXPECT_TRUE(PlayerStartCamera(scene, &camera));
    camera.angle -= turned;
    View3dRenderer renderer;
    v.frame.width = width;
    v.frame.height = height;
    DrawView3d(&renderer, scene, &art, camera, &v.frame, &v.pick);
    ReadGamePalette(0, v.palette);
    UnloadLevel();
    CloseAllWads();
    return v;
}

// The SECTORS entry with one height of one Sector moved by `delta`.
std::string Raised(std::string sectors, int16_t sector, bool ceiling, int delta) {
    size_t at = size_t(sector) * 26 + (ceiling ? 2 : 0);
    int16_t h = int16_t(uint8_t(sectors[at]) | uint8_t(sectors[at + 1]) << 8);
    h = int16_t(h + delta);
    sectors[at] = char(h & 0xFF);
    sectors[at + 1] = char((h >> 8) & 0xFF);
    return sectors;
}

TEST(View3dSession, PageUpOnWhatTheViewShowsIsSavedAndCtrlZUndoesIt) {
    const StartView start = ViewFromStart(640, 400);
    const View3dPick& p = start.pick;
    ASSERT_NE(p.kind, PICK_NOTHING);
    ASSERT_NE(p.kind, PICK_THING);
    // The height that PgUp moves, by what the centre shows.
    int16_t sector = p.sector;
    bool ceiling = p.kind == PICK_CEILING;
    if (p.kind == PICK_WALL && p.part != WALL_MIDDLE) {
        sector = p.backSector;
        ceiling = p.part == WALL_UPPER;
    }
    const auto original = LevelEntries(ReadFileBytes(Freedoom2Path()), "MAP01");
    struct Case {
        const char* name;
        const char* keys; // in the view, after Home
        int delta;
    } cases[] = {
        {"raised", "key pgup\n", 8},
        {"raised and undone", "key pgup\nkey ctrl+z\n", 0},
        {"raised by one, twice, one undone", "key shift+pgup shift+pgup\nkey ctrl+z\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = MakeTempDir();
        const std::string script = std::string("key f4\nkey home\n") + c.keys +
                                   "key esc\n"
                                   "key f2\nkey enter\n" // MAP01.WAD
                                   "key esc\n";
        const ProgramRun run = RunMav2WithScript(dir, {"-w", Freedoom2Path()}, "E 1\nQ\n", script);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto saved = LevelEntries(ReadFileBytes(dir + "/MAP01.WAD"), "MAP01");
        ASSERT_EQ(saved.size(), 10u) << run.output;
        EXPECT_EQ(saved.at("SECTORS"), Raised(original.at("SECTORS"), sector, ceiling, c.delta));
        EXPECT_EQ(saved.at("SIDEDEFS"), original.at("SIDEDEFS"));
    }
}

// A SideDef's field at `offset` in its 30 bytes: 0 the X offset, 2 the Y offset, 4 the upper,
// 12 the lower, 20 the normal texture.
std::string Field(const std::string& sidedefs, int16_t sidedef, size_t offset, size_t size) {
    return sidedefs.substr(size_t(sidedef) * 30 + offset, size);
}

TEST(View3dSession, OffsetsAndACopiedTextureAreSaved) {
    // The wall the view looks at from the start, and what it looks at turned right six times
    // with Shift (1280 game units of turn each).
    const StartView start = ViewFromStart(640, 400);
    const StartView turned = ViewFromStart(640, 400, 6 * (1280u << 16));
    ASSERT_EQ(start.pick.kind, PICK_WALL);
    const auto original = LevelEntries(ReadFileBytes(Freedoom2Path()), "MAP01");
    const std::string dir = MakeTempDir();
    const ProgramRun run =
        RunMav2WithScript(dir, {"-w", Freedoom2Path()}, "E 1\nQ\n",
                          "key f4\nkey home\n"
                          "key ctrl+right ctrl+right ctrl+shift+up\n"
                          "key c\nkey shift+right shift+right shift+right shift+right "
                          "shift+right shift+right\nkey v\n"
                          "key esc\nkey f2\nkey enter\nkey esc\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto saved = LevelEntries(ReadFileBytes(dir + "/MAP01.WAD"), "MAP01");
    ASSERT_EQ(saved.size(), 10u) << run.output;
    const std::string& before = original.at("SIDEDEFS");
    const std::string& after = saved.at("SIDEDEFS");
    const int16_t side = start.pick.sideDef;
    auto number = [](const std::string& two) {
        return int16_t(uint8_t(two[0]) | uint8_t(two[1]) << 8);
    };
    EXPECT_EQ(number(Field(after, side, 0, 2)), number(Field(before, side, 0, 2)) + 16);
    EXPECT_EQ(number(Field(after, side, 2, 2)), number(Field(before, side, 2, 2)) - 1);
    // The texture the start looks at, pasted on the part the turned view looks at.
    const size_t parts[] = {4, 20, 12};
    const std::string copied = Field(before, side, parts[start.pick.part], 8);
    ASSERT_EQ(turned.pick.kind, PICK_WALL);
    EXPECT_NE(Field(before, turned.pick.sideDef, parts[turned.pick.part], 8), copied);
    EXPECT_EQ(Field(after, turned.pick.sideDef, parts[turned.pick.part], 8), copied);
    EXPECT_EQ(saved.at("SECTORS"), original.at("SECTORS"));
}

// In the 320x200 mode (video 0) with the info line hidden the view's screenshot is the
// renderer's frame of the game's full-screen view; with the line shown, the 320x168 view.
TEST(View3dSession, ScreenshotsInTheGamesVideoModeAreTheRenderersFrames) {
    for (bool infoLine : {false, true}) {
        SCOPED_TRACE(infoLine ? "info line shown" : "info line hidden");
        const StartView start = ViewFromStart(320, infoLine ? 168 : 200);
        const std::string dir = MakeTempDir();
        const std::string script = std::string("key f4\nkey home\n") + (infoLine ? "" : "key i\n") +
                                   "screenshot view.png\nkey esc\nkey q\nkey n\n";
        const ProgramRun run =
            RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-video", "0"}, "E 1\nQ\n", script);
        ASSERT_EQ(run.status, 0) << run.output;
        RgbImage shot;
        ASSERT_TRUE(ReadPng(dir + "/view.png", &shot));
        ASSERT_EQ(shot.width, 320);
        ASSERT_EQ(shot.height, 200);
        int differ = 0;
        for (int y = 0; y < start.frame.height; y++)
            for (int x = 0; x < 320; x++) {
                const uint8_t* rgb = &start.palette[3 * start.frame.pixels[size_t(y * 320 + x)]];
                for (int k = 0; k < 3; k++)
                    differ += (shot.At(x, y, k) >> 2) != (rgb[k] >> 2);
            }
        EXPECT_EQ(differ, 0);
    }
}

} // namespace
