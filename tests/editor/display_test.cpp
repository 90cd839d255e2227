// The map display on small fixture levels: colours by mode, grid, Things, menu bar and info bar.
#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "names/things.h"
#include "platform/input.h"
#include "platform/meminfo.h"
#include "support/level_fixture.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Paints small levels on the test screen and reads the pixels and text back. A test installs a
// fixture level with SetUpLevel, sets what the display depends on (the view, the info bar setting,
// the change flags, the memory figure), and calls PaintMap with a mode, a grid step and the grid's
// visibility. Those settings are globals read while painting, so they must be in place before the
// call. At scale 1 a map unit is a pixel: MapPixel takes map points, while GrPixel and CountPixels
// take screen positions, with PixelX and PixelY converting between them.
constexpr ObjectType modes[] = {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS};

class Display : public ::testing::Test {
  protected:
    // The level gets an entry named MAP01 because the info bar's title shows that name. The name
    // field is eight bytes wide, so the literal carries its own padding and all eight are copied.
    void SetUp() override {
        StartScaleOneView();
        settings.infobar = 1;
        std::memcpy(marker.entry.name, "MAP01\0\0\0", 8);
        level.levelEntry = &marker;
    }
    // Puts back the globals a test may have changed, so that the next one starts from the same
    // state. The level entry must be cleared because it points into this fixture, which is
    // destroyed after the test.
    void TearDown() override {
        OverrideAvailableMemory(-1);
        ClearLevel();
        level.levelEntry = nullptr;
        settings.infobar = 1;
        StopTestGraphics();
    }
    MasterEntry marker{};
};

TEST_F(Display, LineDefColoursFollowTheMode) {
    // Sectors: 0 plain, 1 tagged, 2 with a special type, 3 both.
    FixtureLevel f;
    f.AddSector().AddSector().AddSector().AddSector();
    f.sectors[1].tag = 3;
    f.sectors[2].type = 9;
    f.sectors[3].tag = 4;
    f.sectors[3].type = 9;
    // The rules behind the colours: Things mode looks at the impassable flag alone, and Vertexes
    // mode at nothing. LineDefs mode puts type and tag before the flag, and a negative type counts
    // as none. Sectors mode gives 12 to a missing first side or a side without a valid Sector;
    // otherwise a tag (10) beats a type (11), and a second side replaces the first side's colour
    // if its own Sector has a tag or a type.
    struct Case {
        const char* what;
        int16_t flags, type, tag, front, back; // front/back: Sector of the side, -2 no SideDef
        uint8_t things, linedefs, vertexes, sectors;
    } cases[] = {
        {"plain", 0, 0, 0, 0, -2, 7, 7, 7, 7},
        {"impassable", 1, 0, 0, 0, -2, 15, 15, 7, 15},
        {"typed", 0, 1, 0, 0, -2, 7, 10, 7, 7},
        {"typed and tagged", 0, 1, 3, 0, -2, 7, 13, 7, 7},
        {"tagged, impassable", 1, 0, 3, 0, -2, 15, 12, 7, 15},
        {"negative type, tagged", 0, -1, 3, 0, -2, 7, 12, 7, 7},
        {"no SideDef", 1, 0, 0, -2, -2, 15, 15, 7, 12},
        {"first side without Sector", 0, 0, 0, -1, -2, 7, 7, 7, 12},
        {"first side tagged Sector", 0, 0, 0, 1, -2, 7, 7, 7, 10},
        {"first side typed Sector", 0, 0, 0, 2, -2, 7, 7, 7, 11},
        {"tag wins over type", 0, 0, 0, 3, -2, 7, 7, 7, 10},
        {"second side tagged", 0, 0, 0, 0, 1, 7, 7, 7, 10},
        {"second side plain keeps first", 0, 0, 0, 1, 0, 7, 7, 7, 10},
        {"second side plain keeps typed", 0, 0, 0, 2, 0, 7, 7, 7, 11},
        {"second side typed overrides", 0, 0, 0, 1, 2, 7, 7, 7, 11},
        {"second side without Sector", 1, 0, 0, 0, -1, 15, 15, 7, 12},
        {"Sector reference out of range", 0, 0, 0, 9999, -2, 7, 7, 7, 12},
    };
    const int count = static_cast<int>(std::size(cases));
    for (int n = 0; n < count; n++) {
        const Case& c = cases[n];
        // The 17 lines run from y = 200 down to -120, which keeps them 20 pixels apart and clear
        // of both the menu bar and the info bar.
        const auto y = static_cast<int16_t>(200 - 20 * n);
        f.AddVertex(-200, y).AddVertex(200, y);
        // Case n owns Vertexes 2n and 2n + 1, which holds because nothing else adds Vertexes to
        // this level.
        LineDef line{static_cast<int16_t>(2 * n),
                     static_cast<int16_t>(2 * n + 1),
                     c.flags,
                     c.type,
                     c.tag,
                     -1,
                     -1};
        if (c.front != -2) {
            // The size before the push is the number the new SideDef will have, so it must be read
            // first.
            line.firstSideDef = static_cast<int16_t>(f.sidedefs.size());
            f.sidedefs.push_back(FixtureSideDef(c.front));
        }
        if (c.back != -2) {
            line.secondSideDef = static_cast<int16_t>(f.sidedefs.size());
            f.sidedefs.push_back(FixtureSideDef(c.back));
        }
        f.linedefs.push_back(line);
    }
    SetUpLevel(f);
    for (ObjectType mode : modes) {
        PaintMap(mode, 0, 1);
        for (int n = 0; n < count; n++) {
            const Case& c = cases[n];
            const uint8_t expected = mode == OT_THINGS     ? c.things
                                     : mode == OT_LINEDEFS ? c.linedefs
                                     : mode == OT_VERTEXES ? c.vertexes
                                                           : c.sectors;
            // x = 100 is on the line but far from its ends at -200 and 200, where Vertexes mode
            // draws crosses and an arrow head.
            EXPECT_EQ(MapPixel(100, 200 - 20 * n), expected) << c.what << " in mode " << mode;
        }
    }
}

TEST_F(Display, VertexesModeDrawsCrossesAndArrowHeads) {
    FixtureLevel f;
    f.AddSector().AddVertex(-100, 0).AddVertex(100, 0).Line(0, 1, 0, -1);
    SetUpLevel(f);
    PaintMap(OT_VERTEXES, 0, 1);
    for (int x : {-100, 100}) {
        // The arms run diagonally, so the probes sit 6 units out both ways, just inside their
        // ends.
        EXPECT_EQ(MapPixel(x - 6, 6), 10) << "cross at " << x;
        EXPECT_EQ(MapPixel(x + 6, 6), 10) << "cross at " << x;
        EXPECT_EQ(MapPixel(x + 6, -6), 10) << "cross at " << x;
        EXPECT_EQ(MapPixel(x - 6, -6), 10) << "cross at " << x;
        EXPECT_EQ(MapPixel(x, 9), 0) << "cross is 7 units each way";
    }
    EXPECT_EQ(MapPixel(0, 0), 7) << "the LineDef";
    // The box covers x 84 to 93 and y 2 to 9, beside the end Vertex at x = 100. It starts above y
    // = 0 to leave out the LineDef itself, and counting colour 7 leaves out the cross, which is
    // 10.
    EXPECT_GT(CountPixels(PixelX(84), PixelY(9), PixelX(93), PixelY(2), 7), 0) << "head at end";
    EXPECT_EQ(CountPixels(PixelX(-93), PixelY(9), PixelX(-84), PixelY(2), 7), 0)
        << "no head at start";
    PaintMap(OT_LINEDEFS, 0, 1);
    // The upper left arm of the cross at x = 100 was found at this same point in Vertexes mode.
    EXPECT_EQ(MapPixel(94, 6), 0) << "no crosses in LineDefs mode";
    EXPECT_EQ(CountPixels(PixelX(84), PixelY(9), PixelX(93), PixelY(2), 7), 0)
        << "no arrow heads in LineDefs mode";
}

TEST_F(Display, ThingsAreCrossAndCircleInThingsModeElseAGreyPlus) {
    FixtureLevel f;
    // The Things stand far enough apart that one's circle can't be mistaken for another's.
    f.AddThing(0, 0, 3004).AddThing(-150, 100, 1).AddThing(150, -100, 2035);
    SetUpLevel(f);
    for (ObjectType mode : modes) {
        PaintMap(mode, 0, 1);
        for (const Thing& thing : f.things) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", type " << thing.type);
            const bool full = mode == OT_THINGS;
            // The size and colour depend on the Thing's type in Things mode only; elsewhere it is
            // a plus of fixed size in 7.
            const int r = full ? ThingMapRadius(thing.type) : 7;
            const auto colour = static_cast<uint8_t>(full ? ThingMapColour(thing.type) : 7);
            EXPECT_EQ(MapPixel(thing.x + r, thing.y + 0), colour) << "arm end";
            EXPECT_EQ(MapPixel(thing.x + 0, thing.y - r), colour) << "arm end";
            EXPECT_EQ(MapPixel(thing.x + r + 2, thing.y + 0), 0) << "beyond the arm";
            // The circle passes the diagonals at about 0.7 r.
            const int d = r * 7 / 10;
            // For a radius of 20 the diagonal point is 14 out both ways, and the box reaches 2
            // pixels round it to allow for rounding. It stays off the axes, so the arms can't be
            // counted as circle.
            const int onCircle =
                CountPixels(PixelX(thing.x + d - 2), PixelY(thing.y + d + 2),
                            PixelX(thing.x + d + 2), PixelY(thing.y + d - 2), colour);
            EXPECT_EQ(onCircle > 0, full) << "circle";
        }
    }
}

TEST_F(Display, GridLinesAtMultiplesOfTheStepAcrossTheScreen) {
    // Without the info bar the grid reaches the last row, 479, where the vertical lines are
    // probed.
    settings.infobar = 0;
    SetUpLevel(FixtureLevel{});
    struct Case {
        int16_t step, visible;
        bool drawn;
    } cases[] = {{0, 1, false}, {64, 0, false}, {64, 1, true}, {8, 1, true}, {256, 1, true}};
    // Either a step of 0 or the grid being switched off must leave the map free of lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", visible " << c.visible);
        PaintMap(OT_THINGS, c.step, c.visible);
        if (!c.drawn) {
            EXPECT_EQ(CountPixels(0, 17, 639, 479, 1), 0);
            // Also keeps the step of 0 away from the divisions below.
            continue;
        }
        // Vertical lines at every multiple on screen, from below the menu bar to the bottom.
        for (int x = -(319 / c.step) * c.step; PixelX(x) <= 639; x += c.step) {
            // The loop starts at the leftmost multiple on screen: for a step of 64, 319 / 64 gives
            // 4, so x = -256 in column 63. It ends with 320, in the last column, 639.
            EXPECT_EQ(GrPixel(PixelX(x), 17), 1) << "vertical line at map x " << x;
            EXPECT_EQ(GrPixel(PixelX(x), 479), 1) << "vertical line at map x " << x;
        }
        // The bottom row is map y -240, so a step of 64 starts at -192. Row 17 is the upper limit
        // because the menu bar covers the rows above it.
        for (int y = -(240 / c.step) * c.step; PixelY(y) >= 17; y += c.step) {
            EXPECT_EQ(GrPixel(0, PixelY(y)), 1) << "horizontal line at map y " << y;
            EXPECT_EQ(GrPixel(639, PixelY(y)), 1) << "horizontal line at map y " << y;
        }
        if (c.step > 2) {
            EXPECT_EQ(MapPixel(c.step / 2, c.step / 2), 0) << "between the lines";
        }
    }
}

TEST_F(Display, GridAtTheEdgeOfTheMapRangeEnds) {
    // The last multiple of 8 below 32767 is on screen: a 16-bit loop would wrap forever here.
    settings.infobar = 0;
    SetUpLevel(FixtureLevel{});
    // The top row becomes map y 32528 + 239 = 32767, the largest 16-bit value, so the multiple
    // after 32760 no longer fits.
    CentreViewOn(32435, 32528);
    PaintMap(OT_THINGS, 8, 1);
    // Map x 32752 falls in column 636 and y 32704 in row 63, both on screen. Reaching these checks
    // at all shows that the painting came to an end.
    EXPECT_EQ(GrPixel(static_cast<int16_t>(319 + 32752 - 32435), 300), 1);
    EXPECT_EQ(GrPixel(300, static_cast<int16_t>(239 - (32704 - 32528))), 1);
}

TEST_F(Display, MenuBar) {
    SetUpLevel(FixtureLevel{});
    for (ObjectType mode : modes) {
        PaintMap(mode, 0, 1);
        const std::string titles = "File  Edit  Search  Modes  Misc  Objects  Check";
        EXPECT_EQ(ReadScreenText(20, 4, titles.size(), 15), titles);
        EXPECT_EQ(ReadScreenText(594, 4, 4, 15), "Help");
        // The underline strokes sit in the last row of the cells written two pixels lower.
        const std::string hot = "_     _     _       _       _    _        _    ";
        // A character cell is 8 pixels wide, so a stroke fills its cell's whole row and the cells
        // between must be empty. Column 28 is the i of Misc, since M already belongs to Modes.
        // Both strings must keep the same length, as the message indexes the titles with n.
        for (size_t n = 0; n < hot.size(); n++)
            EXPECT_EQ(CountPixels(static_cast<int16_t>(20 + 8 * n), 13,
                                  static_cast<int16_t>(27 + 8 * n), 13, 15),
                      hot[n] == '_' ? 8 : 0)
                << "under column " << n << " ('" << titles[n] << "')";
        EXPECT_EQ(CountPixels(594, 13, 601, 13, 15), 8) << "under the H of Help";
        EXPECT_EQ(CountPixels(602, 13, 625, 13, 15), 0);
        // The raised box spans the screen's width and is 17 pixels high.
        EXPECT_EQ(GrPixel(639, 0), 15);
        // Colour 8 shades the right and bottom edges and 7 is the face. The face is probed at x =
        // 450, which is past the last title: that one ends at 20 + 47 * 8 = 396.
        EXPECT_EQ(GrPixel(639, 10), 8);
        EXPECT_EQ(GrPixel(300, 16), 8);
        EXPECT_EQ(GrPixel(450, 10), 7);
    }
}

TEST_F(Display, InfoBarTexts) {
    SetUpLevel(FixtureLevel{});
    // The title ends in # when the geometry changed, whether or not the other flag is set, in *
    // when only the level changed, and in nothing otherwise. The memory figures sit on both sides
    // of the limits: 50000 is still colour 0 and 49999 is 4, 20000 is still 4 and 19999 is 12.
    struct Case {
        ObjectType mode;
        int16_t changed, geometry;
        float scale;
        int16_t grid;
        int64_t bytes;
        const char *title, *scaleText, *memory;
        uint8_t memoryColour;
    } cases[] = {
        {OT_THINGS, 0, 0, 0.125f, 0, 1234567, "Editing Things on MAP01", "Scale: 1/8  Grid: 0",
         "Free mem: 1234567", 0},
        {OT_LINEDEFS, 1, 0, 2.0f, 64, 49999, "Editing LineDefs & SideDefs on MAP01 *",
         "Scale: 2/1  Grid: 64", "Free mem: 49999", 4},
        {OT_VERTEXES, 1, 1, static_cast<float>(1.0 / 21), 256, 19999, "Editing Vertices on MAP01 #",
         "Scale: 1/21  Grid: 256", "Free mem: 19999", 12},
        {OT_SECTORS, 0, 1, 0.1f, 8, 20000, "Editing Sectors on MAP01 #", "Scale: 1/10  Grid: 8",
         "Free mem: 20000", 4},
        {OT_SECTORS, 0, 0, 4.0f, 16, 50000, "Editing Sectors on MAP01", "Scale: 4/1  Grid: 16",
         "Free mem: 50000", 0},
        {OT_THINGS, 0, 0, 1.0f, 0, 17179869184, "Editing Things on MAP01", "Scale: 1/1  Grid: 0",
         "Free mem: 17179869184", 0},
        // Too many digits to stay clear of the scale in LineDefs mode: a larger unit instead.
        {OT_LINEDEFS, 0, 0, 1.0f, 0, 17179869184, "Editing LineDefs & SideDefs on MAP01",
         "Scale: 1/1  Grid: 0", "Free mem: 16384M", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        level.levelChanged = c.changed;
        level.geometryChanged = c.geometry;
        view.viewScale = c.scale;
        OverrideAvailableMemory(c.bytes);
        PaintMap(c.mode, c.grid, 1);
        // Two more cells are read than the title has, so that a change mark where none belongs
        // would be noticed.
        EXPECT_EQ(ReadScreenText(5, 471, std::strlen(c.title) + 2, 0), std::string(c.title) + "  ");
        EXPECT_EQ(ReadScreenText(463, 471, std::strlen(c.scaleText), 0), c.scaleText);
        // The longer LineDefs title pushes the memory text right. An eleven-digit figure makes 21
        // characters, or 168 pixels: from 269 it ends at 437, before the scale at 463, but from
        // 309 it would reach 477. That is why the last case expects 16384M.
        const int16_t memoryX = c.mode == OT_LINEDEFS ? 309 : 269;
        EXPECT_EQ(ReadScreenText(memoryX, 471, std::strlen(c.memory) + 1, c.memoryColour),
                  std::string(c.memory) + " ");
        // The raised box covers the bottom 12 rows.
        EXPECT_EQ(GrPixel(0, 468), 15);
        EXPECT_EQ(GrPixel(639, 479), 8);
        EXPECT_EQ(GrPixel(2, 469), 7);
    }
}

TEST_F(Display, NoInfoBarWhenSwitchedOff) {
    SetUpLevel(FixtureLevel{});
    settings.infobar = 0;
    OverrideAvailableMemory(100); // a red figure would be painted if anything were
    PaintMap(OT_LINEDEFS, 0, 1);
    // With an empty level and no grid, the bar would be the only thing to paint in these rows.
    EXPECT_EQ(CountPainted(0, 440, 639, 479), 0);
}

TEST_F(Display, PointerReadoutShowsTheMapPointAndWipesTheOldOne) {
    SetUpLevel(FixtureLevel{});
    PaintMap(OT_THINGS, 0, 1);
    // The view is changed after painting, so the readout alone is redrawn, from the pointer's
    // pixel and the scale.
    view.viewScale = 0.125f;
    view.pointerX = 0;
    view.pointerY = 0;
    ShowPointerPosition();
    // At 1/8 a pixel is 8 units: (0 - 319) * 8 = -2552 and (239 - 0) * 8 = 1912. The second text
    // is shorter, and its trailing blanks must wipe what is left of this one.
    EXPECT_EQ(ReadScreenText(469, 4, 12, 1), "-2552, 1912 ");
    view.viewScale = 1;
    view.pointerX = 419;
    view.pointerY = 139;
    ShowPointerPosition();
    EXPECT_EQ(ReadScreenText(469, 4, 12, 1), "100, 100    ");
    EXPECT_EQ(CountPixels(469, 4, 589, 12, 15), 0) << "the bar covers the readout";
    // With a mouse, the pointer is hidden while drawing and shown again afterwards.
    SetMouseInstalled(true);
    DetectMouse();
    ShowMouse();
    // Hiding and showing change this counter, so an equal value afterwards means the calls were
    // balanced.
    const int16_t counter = MouseCounter();
    ShowPointerPosition();
    EXPECT_EQ(MouseCounter(), counter);
    // Undone here because TearDown doesn't do it, and later tests would otherwise find a mouse.
    SetMouseInstalled(false);
    DetectMouse();
}

TEST_F(Display, LinesCrossingTheScreenAreDrawnLinesBesideItAreNot) {
    // Ends far outside the screen on opposite sides.
    FixtureLevel f;
    // The ends are up to 60000 units apart, more than a signed 16-bit difference can hold, so
    // clipping has to work in something wider.
    f.AddVertex(-30000, 50).AddVertex(30000, 50);        // across, both ends off screen
    f.AddVertex(50, 30000).AddVertex(50, -30000);        // top to bottom
    f.AddVertex(-30000, -30000).AddVertex(30000, 30000); // diagonal through the centre
    f.AddSector().Line(0, 1, 0, -1).Line(2, 3, 0, -1).Line(4, 5, 0, -1);
    SetUpLevel(f);
    for (ObjectType mode : modes) {
        PaintMap(mode, 0, 1);
        // Each probe lies on one line alone, away from where they cross at (50, 50). The colour
        // varies with the mode and has its own test, so anything but the background will do.
        EXPECT_NE(MapPixel(-200, 50), 0) << "mode " << mode;
        EXPECT_NE(MapPixel(50, -100), 0) << "mode " << mode;
        EXPECT_NE(MapPixel(100, 100), 0) << "mode " << mode;
    }
}

} // namespace
