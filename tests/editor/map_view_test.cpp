// The editor's map view: the transforms between map and screen and the drawing in map units.
#include "editor/map_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/settings.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Checks the conversions between map and screen, and the lines, vectors, arrows, circles and
// pointer marks drawn through them, by comparing numbers, single pixels or whole framebuffers.
// SetUp puts the shared settings and view back to their defaults and starts capturing standard
// output, but leaves graphics off: each test starts the mode it needs before drawing. TearDown
// stops graphics before it ends the capture, so messages from both ends of a test stay out of the
// results.
class MapViewDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDisplay();
        settings = Settings{};
        view = MapView{};
        mouseAvailable = 0;
        testing::internal::CaptureStdout(); // "Switching to graphics mode..."
    }
    void TearDown() override {
        StopTestGraphics();
        ResetDisplay();
        testing::internal::GetCapturedStdout();
    }
};

} // namespace

TEST_F(MapViewDrawing, TransformsTruncateTowardZeroAndWrap) {
    StartTestGraphics(0); // screenMidX 319, screenMidY 239
    struct Case {
        int16_t viewX, viewY;
        float scale;
        // One number serves as a map coordinate for the first two results and as a pixel for the
        // last two. Truncation comes before the view is added: in the last case (101 - 319) / 4 =
        // -54.5 becomes -54, and 100 - 54 = 46, where truncating the sum 45.5 would give 45.
        int16_t in;
        int16_t screenX, screenY, mapX, mapY;
    } cases[] = {
        {0, 0, 1.0f, 10, 329, 229, -309, 229},
        {0, 0, 0.5f, -3, 318, 240, -644, 484},                // -1.5 and 1.5 truncate to -1 and 1
        {0, 0, 0.125f, 7, 319, 239, -2496, 1856},             // several map points share a pixel
        {30000, -30000, 1.0f, 30000, 319, 5775, -5855, 5775}, // 16-bit differences wrap
        {0, 0, 1.0f / 3.0f, 318, 425, 133, -2, -236}, // (318 - 319) / 0.33333334 = -2.99999994
        {100, 100, 4.0f, 101, 323, 235, 46, 134},
    };
    for (const Case& c : cases) {
        view.viewX = c.viewX, view.viewY = c.viewY, view.viewScale = c.scale;
        SCOPED_TRACE("view " + std::to_string(c.viewX) + "," + std::to_string(c.viewY) + " scale " +
                     std::to_string(c.scale) + " value " + std::to_string(c.in));
        EXPECT_EQ(ToScreenX(c.in), c.screenX);
        EXPECT_EQ(ToScreenY(c.in), c.screenY);
        EXPECT_EQ(ToMapX(c.in), c.mapX);
        EXPECT_EQ(ToMapY(c.in), c.mapY);
    }
    view = MapView{};
    view.viewScale = 0.125f;
    // Map x 7 is 0.875 pixels from the centre, which truncates to column 319, and that column
    // converts back to 0.
    EXPECT_NE(ToMapX(ToScreenX(7)), 7) << "the round trip is not exact at small scales";
}

TEST_F(MapViewDrawing, MapVectorBarbsPointAtTheEnd) {
    StartTestGraphics(0);
    struct Case {
        float scale;
        int16_t x1, y1, x2, y2;
        // (a, b) is a step back from the end, 8 pixels long at scale 1, each part truncated. (px,
        // py) lies two steps back, and the barb ends lie one step to either side at right angles.
        // For the diagonal, (349 - 10, 209 + 10) is (339, 219), and 5 off each way gives (334,
        // 214) and (344, 224).
        std::vector<std::pair<int16_t, int16_t>> barbEnds;
    } cases[] = {
        // End (419, 239): a = T(-100 * 8 / 100) = -8, b = 0; px = 403, py = 239.
        {1.0f, 0, 0, 100, 0, {{403, 231}, {403, 247}}},
        // Twice the scale: barbs twice as long on the screen.
        {2.0f, 0, 0, 50, 0, {{387, 223}, {387, 255}}},
        // Northwards: end (319, 139); a = 0, b = T(100 * 8 / 100) = 8; px = 319, py = 155.
        {1.0f, 0, 0, 0, 100, {{311, 155}, {327, 155}}},
        // Diagonal: end (349, 209); a = -5, b = 5; px = 339, py = 219.
        {1.0f, 0, 0, 30, 30, {{334, 214}, {344, 224}}},
    };
    for (const Case& c : cases) {
        ClearGraphicsScreen();
        // Resetting the view puts map point (0, 0) back on pixel (319, 239), on which the expected
        // barb ends rest.
        view = MapView{};
        view.viewScale = c.scale;
        SetDrawColour(12);
        MapVector(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(GrPixel(ToScreenX(c.x1), ToScreenY(c.y1)), 12);
        EXPECT_EQ(GrPixel(ToScreenX(c.x2), ToScreenY(c.y2)), 12);
        for (auto [x, y] : c.barbEnds)
            EXPECT_EQ(GrPixel(x, y), 12) << "barb end " << x << "," << y << " of vector to " << c.x2
                                         << "," << c.y2 << " at scale " << c.scale;
    }
}

TEST_F(MapViewDrawing, ShortVectorsHaveZeroLengthBarbs) {
    StartTestGraphics(0);
    view.viewScale = 0.125f;
    SetDrawColour(3);
    // Four units at scale 1/8 are half a pixel, which truncates to 0.
    MapVector(0, 0, 4, 4); // both ends on the centre pixel
    const std::string s = Framebuffer();
    int lit = 0;
    for (char p : s)
        lit += p != 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(GrPixel(319, 239), 3);
}

TEST_F(MapViewDrawing, MapArrowEndsWhereTheTruncatedDirectionSays) {
    StartTestGraphics(0);
    struct Case {
        uint16_t angle;
        // A full turn is 65536, so 16384 is exactly north. At 16380 the northward part is a hair
        // under 50 and truncates to 49, not rounding up; at 8192 both parts are 35.36 and become
        // 35.
        int16_t ex, ey; // end point in map units from (0, 0), length 50
    } cases[] = {
        {0, 50, 0},      {16384, 0, 50},  {16380, 0, 49},
        {32768, -50, 0}, {49152, 0, -50}, {8192, 35, 35},
    };
    for (const Case& c : cases) {
        ClearGraphicsScreen();
        SetDrawColour(9);
        MapArrow(0, 0, c.angle);
        const std::string arrow = Framebuffer();
        ClearGraphicsScreen();
        MapVector(0, 0, c.ex, c.ey);
        // Comparing whole screens covers the barbs as well as the shaft.
        EXPECT_TRUE(arrow == Framebuffer()) << "angle " << c.angle;
    }
}

TEST_F(MapViewDrawing, ExclusiveOrMarksDrawnTwiceRestoreTheScreen) {
    StartTestGraphics(2);
    SetDrawColour(7);
    ScreenBar(100, 100, 500, 400);
    SetDrawColour(15);
    MapLine(-200, -200, 300, 100);
    const std::string before = Framebuffer();
    view.pointerX = 320, view.pointerY = 240;
    view.viewScale = 0.25f;
    for (int16_t ruler : {0, 1}) {
        PointerMark(view.pointerX, view.pointerY, view.viewScale, ruler);
        // The mark must first change something, or the restored screen below would prove nothing.
        EXPECT_NE(Framebuffer(), before) << "ruler " << ruler;
        PointerMark(view.pointerX, view.pointerY, view.viewScale, ruler);
        EXPECT_TRUE(Framebuffer() == before) << "ruler " << ruler;
    }
    SetXorMode(true);
    SetThickLines(true);
    SetDrawColour(14);
    // Both passes flip the same pixels, so even points where the shapes overlap are flipped an
    // even number of times and return to their old value.
    for (int pass = 0; pass < 2; pass++) {
        MapVector(-300, -300, 400, 250);
        MapArrow(10, 10, 12345);
        MapCircle(0, 0, 200);
        MapLine(-1000, 5, 1000, 5);
    }
    SetThickLines(false);
    SetXorMode(false);
    EXPECT_TRUE(Framebuffer() == before);
    // A line of no length still paints one pixel. It falls inside the bar drawn in colour 7, so a
    // leftover exclusive-or mode would mix the two colours instead of showing 14.
    MapLine(0, 0, 0, 0);
    EXPECT_EQ(GrPixel(ToScreenX(0), ToScreenY(0)), PixelOfColour(14)) << "copy mode again afterwards";
}
