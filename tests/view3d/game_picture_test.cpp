// The 3D view draws what the game draws: at player 1's start on every level of freedoom2.wad,
// its 320x200 picture against chocolate-doom's own screenshot of the same spot (the levels
// stripped of their other Things, the game's view at full screen, the weapon left out).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/swap.h"
#include "pictures/palette.h"
#include "pictures/picture.h"
#include "support/wad_builder.h"
#include "view3d/camera.h"
#include "view3d/view3d.h"
#include "wad/wad.h"

namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr int kLevels = 32;

// The level entries of freedoom2.wad with THINGS cut down to player 1's start, all 32 levels in
// one patch WAD.
std::string StrippedLevels() {
    auto entries = WadEntries(ReadFileBytes(Freedoom2Path()));
    WadBuilder wad;
    for (size_t i = 0; i < entries.size(); i++) {
        const std::string& name = entries[i].first;
        if (name.size() != 5 || name.compare(0, 3, "MAP") != 0) continue;
        wad.Add(name);
        for (size_t k = i + 1; k < entries.size() && k <= i + 10; k++) {
            std::string data = entries[k].second;
            if (entries[k].first == "THINGS") {
                std::string start;
                for (size_t t = 0; t + 10 <= data.size(); t += 10)
                    if (uint8_t(data[t + 6]) == 1 && data[t + 7] == 0) start = data.substr(t, 10);
                data = start;
            }
            wad.Add(entries[k].first, data);
        }
    }
    return wad.Bytes();
}

// The game's screenshot (a PCX of palette indexes); empty when it cannot be read.
std::vector<uint8_t> ReadPcx(const std::string& path) {
    std::string bytes = ReadFileBytes(path);
    std::vector<uint8_t> pixels;
    if (bytes.size() < 128) return pixels;
    size_t at = 128;
    while (pixels.size() < size_t(kWidth) * kHeight && at < bytes.size()) {
        uint8_t b = uint8_t(bytes[at++]);
        int count = 1;
        if ((b & 0xC0) == 0xC0 && at < bytes.size()) {
            count = b & 0x3F;
            b = uint8_t(bytes[at++]);
        }
        pixels.insert(pixels.end(), size_t(count), b);
    }
    pixels.resize(size_t(kWidth) * kHeight);
    return pixels;
}

const char kGameConfig[] = "screenblocks 11\ndetaillevel 0\nshow_messages 0\n"
                           "snd_sfxdevice 0\nsnd_musicdevice 0\nusegamma 0\n";
const char kEngineConfig[] = "key_menu_screenshot 126\npng_screenshots 0\n"
                             "aspect_ratio_correct 0\nfullscreen 0\nwindow_width 320\n"
                             "window_height 200\nstartup_delay 0\ngraphical_startup 0\n";

// Takes the game's screenshot at the start of each level, four levels at a time, each game on
// an X server of its own; the shots land in dir/mapNN/DOOM00.pcx.
void TakeGameShots(const std::string& dir) {
    std::string script =
        "run() {\n"
        "  d=\"$1/map$2\"; mkdir -p \"$d\"; cd \"$d\" || return\n"
        "  printf '%s' \"$3\" >default.cfg; printf '%s' \"$4\" >engine.cfg\n"
        "  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>display >/dev/null 2>&1 &\n"
        "  x=$!\n"
        "  for i in $(seq 300); do [ -s display ] && break; sleep 0.1; done\n"
        "  export DISPLAY=:$(cat display)\n"
        "  HOME=\"$d\" SDL_AUDIODRIVER=dummy timeout 150 stdbuf -oL /usr/games/chocolate-doom "
        "-iwad \"$5\"\\\n"
        "    -file \"$1/levels.wad\" -config default.cfg -extraconfig engine.cfg -nosound\\\n"
        "    -nomusic -nogui -noautoload -skill 3 -warp \"$2\" >game.txt 2>&1 &\n"
        "  g=$!\n"
        // On a busy machine the game may still be starting: the key goes once it is in the
        // level (its status bar set up, the screen wipe over), and again, to the window found
        // afresh, until the shot is there.
        "  for i in $(seq 600); do grep -q ST_Init game.txt && break; sleep 0.1; done\n"
        "  sleep 4\n"
        "  for i in $(seq 60); do\n"
        "    w=$(xdotool search --class chocolate-doom 2>/dev/null | head -1)\n"
        "    [ -n \"$w\" ] && xdotool windowfocus \"$w\" key Print\n"
        "    for k in $(seq 10); do [ -s DOOM00.pcx ] && break 2; sleep 0.1; done\n"
        "  done\n"
        // A second shot a second later: a machine slow enough to catch the first in the
        // game's screen wipe gives the other one its chance.
        "  sleep 1; [ -n \"$w\" ] && xdotool windowfocus \"$w\" key Print\n"
        "  for k in $(seq 30); do [ -s DOOM01.pcx ] && break; sleep 0.1; done\n"
        "  sleep 0.3; kill $g; wait $g; kill $x; wait $x\n"
        "}\n";
    auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    for (int n = 1; n <= kLevels; n++) {
        script += "(run " + quoted(dir) + " " + std::to_string(n) + " " + quoted(kGameConfig) +
                  " " + quoted(kEngineConfig) + " " + quoted(Freedoom2Path()) + ") &\n";
        if (n % 4 == 0) script += "wait\n";
    }
    script += "wait\n";
    std::ofstream(dir + "/shots.sh") << script;
    ASSERT_EQ(std::system(("bash '" + dir + "/shots.sh' >/dev/null 2>&1").c_str()), 0);
}

// The weapon at rest on a 320x200 view: the pistol's picture, placed as the game places it.
struct Rect {
    int x1, y1, x2, y2;
    bool Holds(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};
Rect WeaponArea() {
    Picture pistol;
    if (LoadPicture("PISGA0", &pistol) == PICTURE_MISSING) return {0, 0, 0, 0};
    int x = 1 - pistol.leftOffset, y = 32 - pistol.topOffset;
    return {x, y, x + pistol.width, y + pistol.height};
}

// The share of the pixels (in %, the weapon's area left out) whose colours agree at 6 bits a
// channel.
double SameShare(const Frame3d& frame, const std::vector<uint8_t>& game, const uint8_t* palette,
                 const Rect& weapon) {
    int same = 0, counted = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            if (weapon.Holds(x, y)) continue;
            counted++;
            const uint8_t* a = &palette[3 * frame.pixels[size_t(y * kWidth + x)]];
            const uint8_t* b = &palette[3 * game[size_t(y * kWidth + x)]];
            same += (a[0] >> 2) == (b[0] >> 2) && (a[1] >> 2) == (b[1] >> 2) &&
                    (a[2] >> 2) == (b[2] >> 2);
        }
    return 100.0 * same / counted;
}

TEST(GamePictureTest, PlayerStartsOfFreedoom2LookAsInTheGame) {
    std::string dir = MakeTempDir();
    WriteFileBytes(dir + "/levels.wad", StrippedLevels());
    TakeGameShots(dir);

    SwapSetup();
    LoadMainWad(Freedoom2Path());
    LoadPatchWad((dir + "/levels.wad").c_str());
    uint8_t palette[768];
    ASSERT_TRUE(ReadGamePalette(0, palette));
    const Rect weapon = WeaponArea();
    std::vector<double> shares;
    View3dRenderer renderer;
    for (int n = 1; n <= kLevels; n++) {
        SCOPED_TRACE("MAP" + std::to_string(n));
        const std::string shots = dir + "/map" + std::to_string(n);
        std::vector<uint8_t> game = ReadPcx(shots + "/DOOM00.pcx");
        ASSERT_FALSE(game.empty())
            << "no screenshot from the game: " << ReadFileBytes(shots + "/game.txt");
        ASSERT_TRUE(LoadLevel(int16_t(n)));
        Scene scene = BuildScene();
        EXPECT_TRUE(scene.stored);
        Art art;
        PrepareArt(&art, n);
        Camera3d camera;
        ASSERT_TRUE(PlayerStartCamera(scene, &camera));
        Frame3d frame;
        frame.width = kWidth;
        frame.height = kHeight;
        DrawView3d(&renderer, scene, &art, camera, &frame);
        double share = SameShare(frame, game, palette, weapon);
        std::vector<uint8_t> second = ReadPcx(shots + "/DOOM01.pcx");
        if (!second.empty()) share = std::max(share, SameShare(frame, second, palette, weapon));
        shares.push_back(share);
        EXPECT_GE(share, 90.0);
        printf("MAP%02d  %6.2f %% of the pixels as in the game\n", n, share);
        UnloadLevel();
    }
    std::sort(shares.begin(), shares.end());
    EXPECT_GE(shares[shares.size() / 2], 98.0);
}

} // namespace
