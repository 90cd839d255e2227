// The graphics layer: driver choice, colours, panels, meter, text, the drawn pointer, palettes.
#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "base/vector_maths.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "support/program.h"
#include "support/wad_builder.h"
#include "ui/mouse.h"
#include "wad/wad.h"

namespace {

// The palette index that each of the 16 drawing colours stands for in a 256-colour mode, by colour
// number: colour 1 becomes 202 and colour 14 becomes 231.
constexpr int16_t kPalette[16] = {0,  202, 118, 194, 183, 253, 144, 88,
                                  96, 197, 112, 193, 176, 250, 231, 4};

// Enters graphics mode for the first time in this run with the given settings.
void Enter(int16_t video, const char* bgi = "VESA") {
    settings.video = video;
    settings.bgi = bgi;
    testing::internal::CaptureStdout();
    EnterGraphics();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Switching to graphics mode...\n");
}

// Unlike the dialog screen, this fixture stays in text mode, so each test sets its own settings
// before the first entry. Tests that loop over modes call SetUp again to get a new first entry.
class Graphics : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDisplay();
        CloseAllWads();
        settings = Settings{};
        // This also forgets the driver chosen earlier, which would otherwise be used again
        // whatever the settings say.
        graphics = GraphicsState{};
        mouseAvailable = 0;
    }
    void TearDown() override {
        LeaveGraphics();
        CloseAllWads();
        ResetDisplay();
    }
};

} // namespace

TEST_F(Graphics, DriverChoiceOnTheFirstEntry) {
    struct Case {
        int16_t video;
        const char* bgi;
        // In this table the sign of graphicsMode tells the driver: a positive 2 is the VGA
        // driver's mode, and a negative value is the user driver's mode negated, so video 3 gives
        // -3.
        int16_t graphicsMode, bgiDriver, bgiMode, screenMaxX, screenMaxY;
    } cases[] = {
        {0, "VESA", 2, GR_VGA, 2, 639, 479},  // video 0: VGA whatever bgi says
        {-3, "VESA", 2, GR_VGA, 2, 639, 479}, //
        {2, "VESA", -2, GR_FIRST_USER_DRIVER, 2, 639, 479},
        {3, "vesa", -3, GR_FIRST_USER_DRIVER, 3, 799, 599},
        {7, "VESA", -7, GR_FIRST_USER_DRIVER, 7, 1919, 1079},
        {2, "NOSUCH", 2, GR_VGA, 2, 639, 479}, // unknown driver: silent fallback
        {9, "VESA", 2, GR_VGA, 2, 639, 479},   // mode the driver lacks: fallback
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(std::string("video ") + std::to_string(c.video) + " bgi " + c.bgi);
        Enter(c.video, c.bgi);
        EXPECT_EQ(graphics.graphicsMode, c.graphicsMode);
        EXPECT_EQ(graphics.bgiDriver, c.bgiDriver);
        EXPECT_EQ(graphics.bgiMode, c.bgiMode);
        EXPECT_EQ(graphics.firstEntry, 0);
        EXPECT_EQ(graphics.screenMaxX, c.screenMaxX);
        EXPECT_EQ(graphics.screenMaxY, c.screenMaxY);
        EXPECT_EQ(graphics.screenMidX, c.screenMaxX / 2);
        EXPECT_EQ(graphics.screenMidY, c.screenMaxY / 2);
        EXPECT_EQ(GrColourCount(), c.graphicsMode < 0 ? 256 : 16);
        LeaveGraphics();
        EXPECT_EQ(graphics.graphicsMode, 0);
        EXPECT_FALSE(GrActive());
    }
}

TEST_F(Graphics, LaterEntriesReuseTheFirstChoice) {
    Enter(2, "NOSUCH");
    ASSERT_EQ(graphics.bgiDriver, GR_VGA);
    LeaveGraphics();
    Enter(4, "VESA"); // changed settings do not matter any more
    EXPECT_EQ(graphics.graphicsMode, 2);
    EXPECT_EQ(graphics.screenMaxX, 639);
    LeaveGraphics();
    LeaveGraphics(); // in text mode: nothing
    EXPECT_EQ(graphics.graphicsMode, 0);

    // The other way round: the user driver's mode 3 was chosen first, so video 0 no longer leads
    // to VGA.
    SetUp();
    Enter(3);
    LeaveGraphics();
    Enter(0);
    EXPECT_EQ(graphics.graphicsMode, -3);
    EXPECT_EQ(graphics.screenMaxX, 799);
}

TEST_F(Graphics, ColoursTranslateOnlyInTwoHundredFiftySixColourModes) {
    for (int16_t video : {0, 2}) {
        SetUp();
        Enter(video);
        for (int16_t c = 0; c < 16; c++) {
            int16_t want = video ? kPalette[c] : c;
            EXPECT_EQ(PaletteIndexOf(c), want) << "colour " << c << " video " << video;
            SetDrawColour(c);
            EXPECT_EQ(GrColour(), want) << "colour " << c << " video " << video;
        }
        // Numbers outside 0 to 15 have no translation and come back as they are in both modes.
        for (int16_t c : {-1, 16, 100, 255})
            EXPECT_EQ(PaletteIndexOf(c), c) << c;
        SetDrawColour(15);
        // The # glyph lights pixel (1, 0), so that one pixel tells which colour the text was drawn
        // in.
        ScreenText(0, 0, "#");
        EXPECT_EQ(GrPixel(1, 0), video ? 4 : 15) << "white is palette index 4";
        LeaveGraphics();
    }
    EXPECT_EQ(PaletteIndexOf(15), 15) << "text mode";
}

TEST_F(Graphics, PanelsHaveSingleEdgesUpToTwentyPixelsAndDoubleEdgesAbove) {
    Enter(2);
    // Where: an offset from the left or right edge and from the top or bottom edge.
    struct Spot {
        const char* where;
        bool fromRight;
        int16_t dx;
        bool fromBottom;
        int16_t dy;
        // Expected drawing colours before translation. At size 20 the inner spots already show the
        // fill, 7 when raised and 0 when sunken; at size 21 they belong to a second edge.
        int16_t raisedSmall, raisedLarge, sunkenSmall, sunkenLarge;
    } spots[] = {
        {"top edge", false, 5, false, 0, 15, 15, 8, 8},
        {"left edge", false, 0, false, 5, 15, 15, 8, 8},
        {"bottom edge", false, 5, true, 0, 8, 8, 15, 15},
        {"right edge", true, 0, false, 5, 8, 8, 15, 15},
        {"top right corner", true, 0, false, 0, 15, 15, 8, 8},
        {"bottom left corner", false, 0, true, 0, 15, 15, 8, 8},
        {"bottom right corner", true, 0, true, 0, 8, 8, 15, 15},
        {"inner top", false, 5, false, 1, 7, 15, 0, 8},
        {"inner left", false, 1, false, 5, 7, 15, 0, 8},
        {"inner bottom", false, 5, true, -1, 7, 8, 0, 15},
        {"inner right", true, -1, false, 5, 7, 8, 0, 15},
        {"inner bottom left", false, 1, true, -1, 7, 15, 0, 8},
        {"inner top right", true, -1, false, 1, 7, 15, 0, 8},
        {"inside", false, 2, false, 2, 7, 7, 0, 0},
    };
    struct Box {
        bool raised;
        int16_t size; // x2 - x1 and y2 - y1
    } boxes[] = {{true, 20}, {true, 21}, {false, 20}, {false, 21}, {true, 60}};
    for (const Box& b : boxes) {
        GrSetBackground(kPalette[1]);
        ClearGraphicsScreen();
        int16_t x1 = 100, y1 = 50, x2 = int16_t(x1 + b.size), y2 = int16_t(y1 + b.size);
        if (b.raised)
            RaisedBox(x1, y1, x2, y2);
        else
            SunkenBox(x1, y1, x2, y2);
        // A raised box leaves black for what is drawn next and a sunken one white, each in
        // contrast with its fill.
        EXPECT_EQ(GrColour(), kPalette[b.raised ? 0 : 15]) << "the colour left behind";
        for (const Spot& s : spots) {
            int16_t x = int16_t((s.fromRight ? x2 : x1) + s.dx);
            int16_t y = int16_t((s.fromBottom ? y2 : y1) + s.dy);
            bool large = b.size > 20;
            int16_t colour = b.raised ? (large ? s.raisedLarge : s.raisedSmall)
                                      : (large ? s.sunkenLarge : s.sunkenSmall);
            EXPECT_EQ(GrPixel(x, y), kPalette[colour])
                << (b.raised ? "raised " : "sunken ") << b.size << " px box, " << s.where;
        }
        EXPECT_EQ(GrPixel(int16_t(x2 + 1), y1), kPalette[1]) << "nothing outside the box";
    }
}

TEST_F(Graphics, ProgressMeterFillsTheFractionInGreen) {
    Enter(0);
    struct Case {
        float f;
        int16_t w; // T((x2 - x1 - 2) * clamped f) with x1 = 10, x2 = 110
    } cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.25f, 24}, {0.5f, 49}, {1.0f, 98}, {7.0f, 98}};
    for (const Case& c : cases) {
        // The area is flooded with colour 5 so that whatever the meter leaves alone, its frame
        // included, can be told from green and black.
        SetDrawColour(5);
        ScreenBar(0, 0, 200, 40);
        ProgressMeter(10, 10, 110, 20, c.f);
        for (int16_t x = 11; x <= 109; x++) {
            // The green runs from x 11 to 11 + w inclusive, so even fraction 0 shows one column. A
            // quarter gives 98 * 0.25 = 24.5, cut to 24, and the green ends at x 35; the full 98
            // reaches x 109.
            int16_t want = x <= 11 + c.w ? 10 : 0;
            ASSERT_EQ(GrPixel(x, 15), want) << "fraction " << c.f << " at x " << x;
        }
        EXPECT_EQ(GrPixel(10, 15), 5) << "the frame is the caller's";
        EXPECT_EQ(GrPixel(110, 15), 5);
        EXPECT_EQ(GrPixel(50, 10), 5);
        EXPECT_EQ(GrPixel(50, 11), GrPixel(50, 19));
    }
}

TEST_F(Graphics, ScreenTextWritesLinesTenPixelsApart) {
    Enter(0);
    SetDrawColour(14);
    ScreenText(20, 30, "%s", "|");
    // An x of -1 keeps the last column and a y of -1 takes the next line: the texts land at y 30,
    // 40, 100 and 110, which leaves textY at 120.
    ScreenText(-1, -1, "|");
    ScreenText(-1, 100, "|");
    ScreenText(300, -1, "%d", 1);
    EXPECT_EQ(graphics.textX, 300);
    EXPECT_EQ(graphics.textY, 120);
    // '|' lights column 3 and 4 of its cell from its top row.
    for (auto [x, y] : std::vector<std::pair<int16_t, int16_t>>{{23, 30}, {23, 40}, {23, 100}})
        EXPECT_EQ(GrPixel(x, y), 14) << x << "," << y;
    EXPECT_EQ(GrPixel(23, 39), 0) << "a line's last row is free";
}

TEST_F(Graphics, ScreenTextKeepsAtMost119Characters) {
    Enter(5); // 1280 pixels wide: room for 160 characters
    SetDrawColour(15);
    ScreenText(0, 0, "%s", std::string(150, '-').c_str());
    // Cells are 8 pixels wide and character 119 starts at x 944, well inside the 1280, so the cut
    // after it comes from the length limit and not from the screen edge.
    EXPECT_EQ(GrPixel(118 * 8 + 3, 3), kPalette[15]) << "character 119";
    EXPECT_EQ(GrPixel(119 * 8 + 3, 3), 0) << "character 120 is cut off";
}

TEST_F(Graphics, PointerMarkShapes) {
    Enter(0);
    auto mark = [](int16_t ruler) { PointerMark(100, 100, 0.125f, ruler); };
    mark(0);
    for (auto [x, y] :
         std::vector<std::pair<int16_t, int16_t>>{{85, 87}, {115, 113}, {85, 113}, {115, 87}})
        EXPECT_EQ(GrPixel(x, y), 14) << x << "," << y;
    mark(0);
    mark(1);
    // r = T(512 / 8) = 64, then 32, 16, 8; h = 128.
    for (int16_t r : {64, 32, 16, 8}) {
        // The point on the circle at 45 degrees lies r / sqrt(2) from the centre on both axes: 64
        // gives 45.25, rounded to 45. A row either side is accepted, as the drawn circle may round
        // differently.
        int16_t d = int16_t(std::lround(r / std::sqrt(2.0)));
        bool found = false;
        for (int16_t dy = -1; dy <= 1; dy++)
            found |= GrPixel(int16_t(100 + d), int16_t(100 + d + dy)) == 5;
        EXPECT_TRUE(found) << "circle of radius " << r;
    }
    EXPECT_EQ(GrPixel(228, 100), 5);
    EXPECT_EQ(GrPixel(229, 100), 0);
    EXPECT_EQ(GrPixel(100, 228), 5);
}

TEST_F(Graphics, AnglesLengthsAndRotations) {
    struct Angle {
        int16_t dx, dy;
        // A full turn is 65536, so a quarter is 16384. Straight and diagonal vectors with a
        // negative dy expect one more than the exact angle: (0, -1) is 0xC001, or 49153, where
        // three quarters of a turn is 49152.
        uint16_t angle;
    } angles[] = {{1, 0, 0},          {0, 1, 16384},    {-1, 0, 32768}, {0, -1, 0xC001},
                  {1, -1, 0xE001},    {-1, -1, 0xA001}, {1, 1, 8192},   {0, 0, 0},
                  {-32768, 0, 32768}, {100, -1, 65433}};
    for (const Angle& a : angles)
        EXPECT_EQ(AngleOfVector(a.dx, a.dy), a.angle) << a.dx << "," << a.dy;
    struct Length {
        int16_t dx, dy;
        // Lengths are rounded to the nearest whole number: (1, 1) is 1.41 and gives 1, (2, 2) is
        // 2.83 and gives 3. The last case needs 32 bits for its result, and its sum of squares,
        // 2147483648, is one more than int32_t can hold.
        int32_t length;
    } lengths[] = {{3, 4, 5}, {1, 1, 1}, {2, 2, 3}, {0, 0, 0}, {-32768, -32768, 46341}};
    for (const Length& l : lengths)
        EXPECT_EQ(LengthOfVector(l.dx, l.dy), l.length) << l.dx << "," << l.dy;
    struct Rotation {
        int16_t x, y;
        // The expected points fit adding 0.5 and then cutting towards zero, which is uneven for
        // negative values: -2.7 becomes -2.2 and gives -2, while -2.3 becomes -1.8 and gives -1.
        double angle, factor;
        int16_t rx, ry;
    } rotations[] = {
        {10, 0, M_PI / 2, 1.0, 0, 10},  {-27, 0, 0, 0.1, -2, 0}, {-23, 0, 0, 0.1, -1, 0},
        {100, 50, M_PI, 1.0, -99, -49}, {64, 0, 0, 2.0, 128, 0}, {0, 0, 1.0, 3.0, 0, 0},
    };
    for (const Rotation& r : rotations) {
        int16_t x = r.x, y = r.y;
        RotateScalePoint(&x, &y, r.angle, r.factor);
        EXPECT_EQ(x, r.rx) << r.x << "," << r.y << " by " << r.angle << " x " << r.factor;
        EXPECT_EQ(y, r.ry) << r.x << "," << r.y << " by " << r.angle << " x " << r.factor;
    }
}

TEST_F(Graphics, GamePaletteComesFromPlaypal) {
    // The test finds the palettes in the raw file by itself, so the expected values do not depend
    // on the WAD code being tested.
    std::string bytes = ReadFileBytes(Freedoom2Path());
    ASSERT_GT(bytes.size(), 12u);
    auto le32 = [&](size_t at) {
        // Each byte goes through uint8_t first, because a char may be signed and a value from 128
        // up would spread its sign over the higher bytes.
        return int32_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 |
                       uint8_t(bytes[at + 2]) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    int32_t count = le32(4), dir = le32(8), playpal = -1;
    // Directory entries are 16 bytes: position, size, then the name in 8 bytes filled up with
    // zeros. PLAYPAL has seven letters, hence the explicit length of 8 that keeps the final zero.
    // The last match wins.
    for (int32_t i = 0; i < count; i++)
        if (bytes.compare(size_t(dir + 16 * i + 8), 8, std::string("PLAYPAL\0", 8)) == 0)
            playpal = le32(size_t(dir + 16 * i));
    ASSERT_GE(playpal, 0);
    auto expectPalette = [&](int number, const char* why) {
        for (int i = 0; i < 256; i++)
            for (int c = 0; c < 3; c++) {
                // A palette is 256 entries of 3 bytes, 768 in all. The colour registers hold 6
                // bits, so 255 in the file becomes 63.
                int want = uint8_t(bytes[size_t(playpal + 768 * number + 3 * i + c)]) / 4;
                ASSERT_EQ(GrColourRegister(int16_t(i))[c], want)
                    << why << ": palette " << number << " entry " << i << " component " << c;
            }
    };
    testing::internal::CaptureStdout();
    // The WAD must be open before graphics starts, because entering a 256-colour mode loads
    // palette 0 from it.
    LoadMainWad(Freedoom2Path());
    testing::internal::GetCapturedStdout();
    Enter(2);
    expectPalette(0, "on entering a 256-colour mode");
    LoadGamePalette(13);
    expectPalette(13, "the last palette");
    for (int16_t number : {14, -1, 100}) {
        LoadGamePalette(number);
        expectPalette(13, "a number outside 0..13 changes nothing");
    }
}

TEST_F(Graphics, WithoutPlaypalTheColoursStay) {
    std::string dir = MakeTempDir();
    WadBuilder wad;
    wad.kind = "IWAD";
    wad.Add("MAP01");
    std::string path = wad.WriteTo(dir + "/nopal.wad");
    testing::internal::CaptureStdout();
    LoadMainWad(path.c_str());
    testing::internal::GetCapturedStdout();
    Enter(2);
    EXPECT_EQ(GrColourRegister(15)[0], 63) << "the kernel's own colours";
    LoadGamePalette(0);
    EXPECT_EQ(GrColourRegister(15)[0], 63);
    CloseAllWads();
}

TEST_F(Graphics, VideoZeroLoadsNoPalette) {
    testing::internal::CaptureStdout();
    LoadMainWad(Freedoom2Path());
    testing::internal::GetCapturedStdout();
    Enter(0);
    EXPECT_EQ(GrColourRegister(1)[2], 42) << "standard blue stays";
    EXPECT_EQ(GrColourRegister(200)[0], 0);
}

TEST_F(Graphics, PictureModeFromSixteenColours) {
    testing::internal::CaptureStdout();
    LoadMainWad(Freedoom2Path());
    testing::internal::GetCapturedStdout();
    Enter(0);
    SetMouseInstalled(true);
    DetectMouse();
    ShowMouse();
    ASSERT_EQ(EnterPictureMode(), 1);
    EXPECT_EQ(graphics.graphicsMode, -1);
    EXPECT_EQ(graphics.screenMaxX, 319);
    EXPECT_EQ(graphics.screenMaxY, 199);
    EXPECT_EQ(graphics.screenMidX, 159);
    EXPECT_EQ(GrColourCount(), 256);
    EXPECT_NE(GrColourRegister(1)[2], 42) << "the game palette is loaded";
    EXPECT_EQ(EnterPictureMode(), 0) << "already in 256 colours";
    EXPECT_TRUE(MousePointerVisible()) << "the pointer is shown again";
    ASSERT_EQ(LeavePictureMode(), 1);
    EXPECT_EQ(graphics.graphicsMode, 2);
    EXPECT_EQ(graphics.screenMaxX, 639);
    EXPECT_EQ(GrColourCount(), 16);
    EXPECT_EQ(LeavePictureMode(), 0);
    EXPECT_TRUE(MousePointerVisible());
    LeaveGraphics();
    EXPECT_EQ(EnterPictureMode(), 0) << "text mode";
}

TEST_F(Graphics, FailingPictureDriverFallsBackToVgaForGood) {
    Enter(0);
    GrRefuseDriver("VGA256");
    ASSERT_EQ(EnterPictureMode(), 1);
    // The refusal is lifted before the last attempt below, so its 0 can only come from the
    // remembered failure and not from the driver being refused again.
    GrRefuseDriver(nullptr);
    EXPECT_EQ(graphics.pictureDriver, GR_VGA);
    // Here -1 marks the picture mode although the VGA driver runs it with 16 colours, so the sign
    // alone does not give the colour count.
    EXPECT_EQ(graphics.graphicsMode, -1);
    EXPECT_EQ(graphics.screenMaxX, 639) << "the standard VGA driver instead";
    EXPECT_EQ(GrColourCount(), 16);
    ASSERT_EQ(LeavePictureMode(), 1);
    EXPECT_EQ(graphics.graphicsMode, 2);
    EXPECT_EQ(EnterPictureMode(), 0) << "never tried again in this run";
    EXPECT_EQ(graphics.graphicsMode, 2);
}

TEST_F(Graphics, PictureModeIsNotTakenFromAUserDriver) {
    Enter(1); // the user driver's mode 1 is also graphicsMode -1
    // The same -1 stands for the picture mode elsewhere, so the two calls below must tell the
    // cases apart by something other than graphicsMode.
    ASSERT_EQ(graphics.graphicsMode, -1);
    EXPECT_EQ(EnterPictureMode(), 0);
    EXPECT_EQ(LeavePictureMode(), 0) << "only a switch made by EnterPictureMode is undone";
    EXPECT_EQ(graphics.screenMaxX, 639);
    EXPECT_EQ(GrColourCount(), 256);
}

TEST_F(Graphics, FailingSdlStartIsAGraphicsError) {
    // The environment is changed inside the checked statement, so the variables are set only in
    // the process that is meant to die.
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process reads MAV2_DISPLAY anew
    // The window cannot open without an X server: the kernel's initialisation fails.
    EXPECT_FATAL(
        {
            setenv("MAV2_DISPLAY", "sdl", 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("DISPLAY", ":no-such-display", 1);
            settings.video = 0;
            EnterGraphics();
        },
        "Program Error: \\*\\*\\* graphics error: Graphics hardware not detected \\(.*\\) "
        "\\*\\*\\*");
}
