// The graphics kernel: drivers and modes, lines, circles, bars, text, images and the viewport.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/kernel.h"

namespace {

using Pixels = std::vector<uint8_t>;

// Draws with the graphics kernel and reads the frame back, as a whole copy, as the set of lit
// points or pixel by pixel. The fixture starts the standard VGA driver with 640 by 480 pixels and
// 16 colours; tests that need other modes reset the display and start it again. Colours, write
// mode, line style and viewport are global state that lasts from call to call, so the display is
// reset before and after each test. Expected pixels are either listed by hand or computed by a
// second, simpler method.
Pixels Snapshot() {
    return Pixels(GrPixels(), GrPixels() + size_t(GrWidth()) * GrHeight());
}

// A set forgets the order of drawing, so a line drawn from either end compares equal. It covers
// the whole screen, so stray pixels are caught as well.
std::set<std::pair<int, int>> Lit() {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < GrHeight(); y++)
        for (int x = 0; x < GrWidth(); x++)
            if (GrPixel(int16_t(x), int16_t(y))) lit.insert({x, y});
    return lit;
}

class Kernel : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDisplay();
        GrInit(GR_VGA, GR_VGA_HI, "");
        // Reading the result also clears it, so a later check sees only errors made by the test
        // itself.
        ASSERT_EQ(GrResult(), GR_OK);
    }
    void TearDown() override { ResetDisplay(); }
};

} // namespace

TEST_F(Kernel, DriversAndModes) {
    struct Case {
        const char* driver; // null: the standard VGA driver
        int16_t mode;
        int16_t result, width, height, colours;
    } cases[] = {
        {nullptr, 2, GR_OK, 640, 480, 16},       {"VESA", 0, GR_OK, 320, 200, 256},
        {"vesa", 2, GR_OK, 640, 480, 256},       {"VESA", 7, GR_OK, 1920, 1080, 256},
        {"VGA256", 0, GR_OK, 320, 200, 256},     {"VESA", 8, GR_INVALID_MODE, 0, 0, 0},
        {"VGA256", 1, GR_INVALID_MODE, 0, 0, 0}, {"SVGA", 0, GR_FILE_NOT_FOUND, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetDisplay();
        // Installing a driver by name returns the number that GrInit expects. An unknown name
        // still gets a number, and the failure appears when the driver is started.
        int16_t driver = c.driver ? GrInstallUserDriver(c.driver) : GR_VGA;
        GrInit(driver, c.mode, "");
        // Kept in a variable because a second GrResult would already return GR_OK.
        int16_t result = GrResult();
        SCOPED_TRACE(std::string(c.driver ? c.driver : "VGA") + " mode " + std::to_string(c.mode));
        EXPECT_EQ(result, c.result) << GrErrorMessage(result);
        EXPECT_EQ(GrResult(), GR_OK) << "reading the result clears it";
        // After a failed start there is no screen, so its width and height must be 0.
        EXPECT_EQ(GrWidth(), c.width);
        EXPECT_EQ(GrHeight(), c.height);
        if (result == GR_OK) {
            EXPECT_EQ(GrMaxX(), c.width - 1);
            EXPECT_EQ(GrMaxY(), c.height - 1);
            EXPECT_EQ(GrColourCount(), c.colours);
        }
    }
}

TEST_F(Kernel, FailureMessagesNameTheDriverFile) {
    int16_t driver = GrInstallUserDriver("NOSUCH");
    EXPECT_GE(driver, GR_FIRST_USER_DRIVER);
    // Names are compared without regard to case, and installing one again returns the number it
    // already has.
    EXPECT_EQ(GrInstallUserDriver("nosuch"), driver) << "one number per driver name";
    GrInit(driver, 0, "");
    int16_t result = GrResult();
    EXPECT_EQ(result, GR_FILE_NOT_FOUND);
    EXPECT_STREQ(GrErrorMessage(result), "Device driver file not found (NOSUCH.BGI)");
    // No driver has been installed under this number, which is a different error from an installed
    // name whose driver doesn't exist.
    GrInit(GR_FIRST_USER_DRIVER + 50, 0, "");
    EXPECT_EQ(GrResult(), GR_INVALID_DRIVER);
    EXPECT_FALSE(GrActive());
}

TEST_F(Kernel, StandardColoursAndSixteenColourMask) {
    const uint8_t* white = GrColourRegister(15);
    EXPECT_EQ(white[0], 63);
    const uint8_t* brown = GrColourRegister(6);
    // The registers hold six bits per part, 0 to 63. Brown has its green at 21, half of the red;
    // equal parts would make a dark yellow.
    EXPECT_EQ(brown[0], 42);
    EXPECT_EQ(brown[1], 21);
    EXPECT_EQ(brown[2], 0);
    GrPutPixel(3, 3, 0x1C);
    // 0x1C is 0001 1100 in binary, and the lower four bits leave 0x0C.
    EXPECT_EQ(GrPixel(3, 3), 0x0C) << "16-colour modes keep four bits per pixel";
}

// Both ends are drawn, and a step that falls halfway moves on to the next row. From (0,0) to (4,2)
// the exact heights are 0, 0.5, 1, 1.5 and 2, which become 0, 1, 1, 2 and 2. The last case is the
// same line mirrored.
TEST_F(Kernel, LineEndsAndShapes) {
    struct Case {
        int16_t x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;
    } cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {2, 1, 6, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {6, 1, 2, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {1, 4, 1, 1, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 0, 0, 2, {{4, 0}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        // Lit looks at the whole screen, so the line of the case before has to go first.
        GrClearDevice();
        GrSetColour(9);
        GrLine(c.x1, c.y1, c.x2, c.y2);
        std::set<std::pair<int, int>> expected(c.pixels.begin(), c.pixels.end());
        EXPECT_EQ(Lit(), expected)
            << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(GrPixel(c.x1, c.y1), 9);
    }
}

TEST_F(Kernel, ClippedLinesDrawExactlyTheVisiblePartOfTheWholeLine) {
    // The same lines drawn at full size and through a small clipping viewport must agree on
    // every pixel inside the viewport.
    srand(7);
    for (int i = 0; i < 150; i++) {
        // The ends range from -380 to 1019 across and from -360 to 839 down, so many lines start
        // or end beyond the screen and cross its edges.
        int16_t x1 = int16_t(rand() % 1400 - 380), y1 = int16_t(rand() % 1200 - 360);
        int16_t x2 = int16_t(rand() % 1400 - 380), y2 = int16_t(rand() % 1200 - 360);
        GrSetViewport(0, 0, 639, 479, true);
        GrClearDevice();
        GrSetColour(15);
        GrLine(x1, y1, x2, y2);
        Pixels full = Snapshot();
        GrClearDevice();
        GrSetViewport(200, 150, 439, 329, true);
        // Drawing coordinates count from the viewport's corner. Taking off (200, 150) puts the
        // line at the same place on the screen as in the full drawing.
        GrLine(int16_t(x1 - 200), int16_t(y1 - 150), int16_t(x2 - 200), int16_t(y2 - 150));
        Pixels clipped = Snapshot();
        int wrong = -1;
        for (int p = 0; p < 640 * 480 && wrong < 0; p++) {
            int x = p % 640, y = p / 640;
            bool inside = x >= 200 && x <= 439 && y >= 150 && y <= 329;
            // Inside the viewport the pixel must equal that of the full line, and outside it
            // nothing may be drawn. A clipper that merely moved the line's end to the border could
            // round later steps differently and would fail here.
            if (clipped[p] != (inside ? full[p] : 0)) wrong = p;
        }
        ASSERT_EQ(wrong, -1) << "line " << x1 << "," << y1 << " - " << x2 << "," << y2 << " at "
                             << wrong % 640 << "," << wrong / 640;
    }
}

TEST_F(Kernel, ClippingToTheScreenMatchesAStepByStepLine) {
    // A line that leaves the screen: its on-screen pixels are those of the plain stepping rule.
    GrSetColour(15);
    GrLine(-300, -100, 900, 500);
    int dx = 1200, dy = 600;
    for (int k = 0; k <= dx; k++) {
        int x = -300 + k;
        // Computes k * dy / dx rounded to the nearest row, with halves going up. Step 300 gives x
        // = 0 and y = -100 + 150 = 50; step 301 gives 150.5, rounded to 151, so y = 51.
        int y = -100 + int((2LL * k * dy + dx) / (2LL * dx));
        if (x >= 0 && x < 640 && y >= 0 && y < 480) {
            ASSERT_EQ(GrPixel(int16_t(x), int16_t(y)), 15) << "step " << k;
        }
    }
    // Between columns 0 and 639 the line runs from row 50 to row 370. It never leaves the screen
    // at the top or bottom, so each column has its one pixel.
    EXPECT_EQ(Lit().size(), 640u - 0u - 0u) << "one pixel per column on screen";
}

TEST_F(Kernel, ExclusiveOrTwiceRestoresTheScreen) {
    GrSetColour(5);
    GrSetFillColour(3);
    GrBar(10, 10, 300, 200);
    GrText(20, 20, "XOR");
    // The bar and the text matter: exclusive-or has to restore pixels that already had a colour,
    // not just a black background.
    Pixels before = Snapshot();
    GrSetWriteMode(GR_XOR);
    // The second pass repeats exactly the same drawing. Each pixel is then flipped an even number
    // of times and returns to its old value.
    for (int pass = 0; pass < 2; pass++) {
        for (int16_t thickness : {1, 3}) {
            GrSetLineStyle(GR_SOLID_LINE, thickness);
            GrLine(0, 0, 639, 479);
            GrLine(5, 300, 600, 290);
            GrLine(100, 5, 110, 470);
            GrLine(50, 50, 50, 50);
        }
        GrSetLineStyle(GR_DOTTED_LINE, 1);
        GrLine(0, 100, 639, 120);
        GrSetLineStyle(GR_SOLID_LINE, 1);
        // Radius 0 is the smallest case, and 333 reaches past all four edges of the screen, so
        // clipped circles have to cancel as well.
        for (int16_t r : {0, 1, 2, 7, 40, 333})
            GrCircle(320, 240, r);
        if (pass == 0) {
            // Without this check the test would also pass if nothing were drawn at all.
            EXPECT_NE(Snapshot(), before);
        }
    }
    EXPECT_EQ(Snapshot(), before);
}

// The extra pixels go sideways only. The line from (10,10) covers rows 9 to 11 in its first
// column, while column 9 stays dark, so thickness doesn't lengthen a line.
TEST_F(Kernel, ThickLinesAreThreePixelsAcrossTheirMajorAxis) {
    GrSetLineStyle(GR_SOLID_LINE, 3);
    GrSetColour(1);
    GrLine(10, 10, 20, 12); // mostly horizontal: widened vertically
    for (int dy : {-1, 0, 1})
        EXPECT_EQ(GrPixel(10, int16_t(10 + dy)), 1) << dy;
    EXPECT_EQ(GrPixel(9, 10), 0);
    GrLine(100, 10, 101, 40); // mostly vertical: widened horizontally
    for (int dx : {-1, 0, 1})
        EXPECT_EQ(GrPixel(int16_t(100 + dx), 10), 1) << dx;
    EXPECT_EQ(GrPixel(100, 9), 0);
}

// The pattern starts with the first pixel of the line: two pixels on, two off.
TEST_F(Kernel, DottedLinesFollowTheirPattern) {
    GrSetLineStyle(GR_DOTTED_LINE, 1);
    GrSetColour(2);
    GrLine(0, 0, 15, 0);
    std::string seen;
    for (int16_t x = 0; x < 16; x++)
        seen += GrPixel(x, 0) ? '#' : '.';
    EXPECT_EQ(seen, "##..##..##..##..");
}

TEST_F(Kernel, CirclePointsLieAtTheRadius) {
    GrSetColour(4);
    GrCircle(100, 100, 10);
    for (auto [x, y] : Lit()) {
        double d = std::hypot(x - 100, y - 100);
        // Points on a grid can't all lie exactly on the circle, so a distance of up to 0.75 from
        // the radius is accepted. The four points straight across and straight up and down must be
        // exact.
        EXPECT_NEAR(d, 10.0, 0.75) << x << "," << y;
    }
    for (auto [x, y] :
         std::vector<std::pair<int16_t, int16_t>>{{110, 100}, {90, 100}, {100, 110}, {100, 90}})
        EXPECT_EQ(GrPixel(x, y), 4) << x << "," << y;
}

// The drawing colour is set to 1 to show that bars don't use it. Both corners belong to the bar,
// so columns 10 to 30 and rows 5 to 20 are filled, while column 31 and row 21 stay black.
TEST_F(Kernel, BarsFillInclusiveCornersInTheFillColourAndOverwrite) {
    GrSetFillColour(6);
    GrSetColour(1);
    GrSetWriteMode(GR_XOR);
    GrBar(30, 20, 10, 5); // corners in either order
    EXPECT_EQ(GrPixel(10, 5), 6);
    EXPECT_EQ(GrPixel(30, 20), 6);
    EXPECT_EQ(GrPixel(31, 20), 0);
    EXPECT_EQ(GrPixel(10, 21), 0);
    // Draws one pixel again over the same colour. Under exclusive-or, 6 with 6 would give 0.
    GrBar(10, 5, 10, 5);
    EXPECT_EQ(GrPixel(10, 5), 6) << "bars ignore the exclusive-or mode";
}

TEST_F(Kernel, TextUsesTheFontAndLeavesTheBackground) {
    GrSetFillColour(1);
    GrBar(0, 0, 40, 20);
    GrSetColour(14);
    GrText(3, 4, "A!");
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 16; c++) {
            // Each character is eight pixels wide, so the 'A' covers columns 0 to 7 of the text
            // and the '!' columns 8 to 15.
            const uint8_t* glyph = FontGlyph(c < 8 ? 'A' : '!');
            bool on = glyph[r] & (0x80 >> (c % 8));
            // Pixels that the glyph leaves unset must keep the bar's colour 1; text doesn't paint
            // a background.
            EXPECT_EQ(GrPixel(int16_t(3 + c), int16_t(4 + r)), on ? 14 : 1) << c << "," << r;
        }
}

TEST_F(Kernel, ViewportMovesTheOriginAndClips) {
    GrSetViewport(100, 50, 199, 149, true);
    GrSetColour(7);
    GrPutPixel(0, 0, 12);
    // GrPutPixel counts from the viewport's corner, while GrPixel reads by screen position. Point
    // (0, 0) is therefore read back at (100, 50).
    EXPECT_EQ(GrPixel(100, 50), 12);
    GrPutPixel(-1, 0, 12);
    EXPECT_EQ(GrPixel(99, 50), 0);
    // Row 10 of the viewport is row 60 of the screen. The line runs past both sides, and only
    // columns 100 to 199 may be lit.
    GrLine(-50, 10, 300, 10);
    EXPECT_EQ(GrPixel(99, 60), 0);
    EXPECT_EQ(GrPixel(100, 60), 7);
    EXPECT_EQ(GrPixel(199, 60), 7);
    EXPECT_EQ(GrPixel(200, 60), 0);
    GrSetViewport(100, 50, 199, 149, false);
    GrPutPixel(-1, 0, 12);
    EXPECT_EQ(GrPixel(99, 50), 12) << "without clipping only the screen's edge clips";
    // The right and bottom limits are inclusive. The last column is 639, so 640 is already one too
    // far.
    GrSetViewport(0, 0, 640, 10, true);
    EXPECT_EQ(GrResult(), GR_ERROR) << "a viewport beyond the screen is refused";
}

TEST_F(Kernel, BlockImageSizesFollowTheDriver) {
    // The 256-colour picture driver counts sizes from 1, the other drivers from 0.
    struct Case {
        const char* driver;
        uint16_t header;
    } cases[] = {{"VESA", 2}, {"VGA256", 3}};
    for (const Case& c : cases) {
        ResetDisplay();
        GrInit(GrInstallUserDriver(c.driver), 0, "");
        ASSERT_EQ(GrResult(), GR_OK);
        // Four bytes of header hold the width and height, low byte first, and nine pixels follow.
        // Both drivers should read this as a 3 by 3 image, with 2 in the header for one and 3 for
        // the other.
        uint8_t image[4 + 9] = {uint8_t(c.header), 0, uint8_t(c.header), 0};
        for (int i = 0; i < 9; i++)
            image[4 + i] = uint8_t(200 + i);
        GrPutImage(10, 20, image, GR_COPY);
        SCOPED_TRACE(c.driver);
        EXPECT_EQ(GrPixel(10, 20), 200);
        EXPECT_EQ(GrPixel(12, 20), 202);
        EXPECT_EQ(GrPixel(10, 22), 206);
        // The last pixel has index 2 * 3 + 2 = 8, so its value is 208. A wrong width would shift
        // the rows, and the black pixels checked next show that the image ends after three.
        EXPECT_EQ(GrPixel(12, 22), 208);
        EXPECT_EQ(GrPixel(13, 20), 0);
        EXPECT_EQ(GrPixel(10, 23), 0);
        // The same image over itself with exclusive-or must cancel to 0.
        GrPutImage(10, 20, image, GR_XOR);
        EXPECT_EQ(GrPixel(12, 22), 0);
    }
}

TEST_F(Kernel, ColourRegistersLoadAsABlockOfSixBitValues) {
    uint8_t rgb[256 * 3];
    for (int i = 0; i < 768; i++)
        rgb[i] = uint8_t(i);
    uint32_t before = GrFrameGeneration();
    GrLoadColourRegisters(0, 256, rgb);
    EXPECT_NE(GrFrameGeneration(), before) << "the display must show new colours at once";
    EXPECT_EQ(GrColourRegister(1)[0], 3);
    // Register 255 ends with byte 767, which was stored as 767 & 255 = 255. The register keeps six
    // bits of it, which leaves 63.
    EXPECT_EQ(GrColourRegister(255)[2], 767 & 0xFF & 63);
}

TEST_F(Kernel, ClearUsesTheBackgroundColour) {
    ResetDisplay();
    // This needs a mode with 256 colours: with four bits per pixel, 77 would be cut down to 13.
    GrInit(GrInstallUserDriver("VESA"), 0, "");
    GrSetBackground(77);
    GrClearDevice();
    // The first and the last pixel of the 320 by 200 screen stand for the whole area.
    EXPECT_EQ(GrPixel(0, 0), 77);
    EXPECT_EQ(GrPixel(319, 199), 77);
}
