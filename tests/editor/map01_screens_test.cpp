// Screens of MAP01 of freedoom2.wad in the four modes: checked for what must be there and kept as
// PNG files in the build tree (screens/map01-*.png).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "names/names.h"
#include "names/things.h"
#include "platform/display.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

// Keeps one level loaded for the whole suite, starts graphics afresh for each test, paints the map
// in one editor mode and reads the pixels back. Each test saves its picture, checks the text of
// the bars and then samples points on the map, comparing how many show an expected colour with how
// many lie in the map area. Sample points come from ToScreenX and ToScreenY, so the view set in
// SetUp must still hold when they are taken. Most checks ask for a share of the samples, since one
// object can cover another's point.
class Map01Screens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        LoadMainWad(Freedoom2Path());
        LoadLevel(1);
    }
    static void TearDownTestSuite() {
        UnloadLevel();
        level.levelEntry = nullptr;
        CloseAllWads();
    }
    void SetUp() override {
        settings.infobar = 1;
        StartTestGraphics(2); // the default: 640x480 with the game's 256 colours
        // As the editor starts: zoom 8, the view on the centre of the level's bounds.
        view.viewScale = 1.0f / 8;
        // The bounds are added as int, so only the halved sum has to fit in 16 bits: 20000 and
        // 30000 add up to 50000 and halve to 25000.
        CentreViewOn(static_cast<int16_t>((level.minX + level.maxX) / 2),
                     static_cast<int16_t>((level.minY + level.maxY) / 2));
    }
    void TearDown() override { StopTestGraphics(); }
};

// Accepts rows 18 to 465, which keeps samples off the bars, whose text is read at rows 4 and 471.
bool InMapArea(int x, int y) {
    return x >= 0 && x <= 639 && y > 17 && y < 466;
}

// Whether the pixel at (x, y) or one of its two neighbours across the line has one of the colours.
bool LineShowsOneOf(int x, int y, bool steep, const std::vector<int16_t>& colours) {
    // The middle is found by halving integers, so the drawn line may pass one pixel beside it. A
    // steep line is searched left and right, a flat or exactly diagonal one above and below.
    for (int d : {0, -1, 1}) {
        const uint8_t pixel = GrPixel(static_cast<int16_t>(steep ? x + d : x),
                                      static_cast<int16_t>(steep ? y : y + d));
        // The screen holds palette indexes of the current graphics mode, so colour numbers must go
        // through PixelOfColour before they are compared.
        for (int16_t colour : colours)
            if (pixel == PixelOfColour(colour)) return true;
    }
    return false;
}

// A LineDef adds at most one to each count, so neither colour count can exceed `visible`.
struct LineDefCensus {
    int visible = 0, inModeColours = 0, inColour = 0;
};

// How many visible LineDefs show one of the mode's colours at their middle, and how many `colour`.
LineDefCensus CountLineDefs(const std::vector<int16_t>& modeColours, int16_t colour) {
    EnsureInMemory({OT_LINEDEFS, OT_VERTEXES});
    LineDefCensus census;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const Vertex& a = level.vertexes[level.linedefs[n].startVertex];
        const Vertex& b = level.vertexes[level.linedefs[n].endVertex];
        const int x1 = ToScreenX(a.x), y1 = ToScreenY(a.y), x2 = ToScreenX(b.x),
                  y2 = ToScreenY(b.y);
        const int x = (x1 + x2) / 2, y = (y1 + y2) / 2;
        // A LineDef whose middle is off the map area is left out even if part of it shows. So is
        // one under 3 pixels both ways: at scale 1/8, 16 map units span at most 2 pixels.
        if (!InMapArea(x, y) || (std::abs(x1 - x2) < 3 && std::abs(y1 - y2) < 3)) continue;
        const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
        census.visible++;
        census.inModeColours += LineShowsOneOf(x, y, steep, modeColours);
        census.inColour += LineShowsOneOf(x, y, steep, {colour});
    }
    return census;
}

void SaveScreen(const char* mode) {
    // The result is ignored because the directory may exist from an earlier test; if it cannot be
    // made, the save below fails the test.
    mkdir("screens", 0777);
    const std::string path = std::string("screens/map01-") + mode + ".png";
    EXPECT_TRUE(SaveScreenshot(path.c_str())) << path;
}

void ExpectBars(ObjectType mode) {
    const std::string titles = "File  Edit  Search  Modes  Misc  Objects  Check";
    EXPECT_EQ(ReadScreenText(20, 4, titles.size(), 15), titles);
    EXPECT_EQ(ReadScreenText(594, 4, 4, 15), "Help");
    const std::string status = std::string("Editing ") + EditModeTitle(mode) + " on MAP01";
    EXPECT_EQ(ReadScreenText(5, 471, status.size(), 0), status);
    // This text depends on SetUp, which sets the scale to 1/8 and turns the info bar on.
    EXPECT_EQ(ReadScreenText(463, 471, 19, 0), "Scale: 1/8  Grid: 0");
}

TEST_F(Map01Screens, ThingsMode) {
    PaintMap(OT_THINGS, 0, 1);
    SaveScreen("things");
    ExpectBars(OT_THINGS);
    const LineDefCensus lines = CountLineDefs({7, 15}, 15);
    // Without this an empty census would pass the next check, as 0 >= 0.
    EXPECT_GT(lines.visible, 200);
    // Nine in ten, without division: 200 visible LineDefs need at least 180 in the mode's colours.
    EXPECT_GE(lines.inModeColours * 10, lines.visible * 9);
    EXPECT_GT(lines.inColour, 0) << "impassable LineDefs are white";
    // Every Thing's cross centre in its type's colour, unless another Thing covers it.
    EnsureInMemory({OT_THINGS});
    int visible = 0, coloured = 0;
    for (int16_t n = 0; n < level.thingCount; n++) {
        const Thing& thing = level.things[n];
        const int x = ToScreenX(thing.x), y = ToScreenY(thing.y);
        if (!InMapArea(x, y)) continue;
        visible++;
        // Only the exact pixel counts here, with no neighbours tried.
        coloured += GrPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) ==
                    PixelOfColour(ThingMapColour(thing.type));
    }
    EXPECT_GT(visible, 50);
    // Eight in ten: of 51 visible Things, 41 must show their colour (410 >= 408), while 40 would
    // fail.
    EXPECT_GE(coloured * 10, visible * 8);
}

TEST_F(Map01Screens, LineDefsMode) {
    PaintMap(OT_LINEDEFS, 0, 1);
    SaveScreen("linedefs");
    ExpectBars(OT_LINEDEFS);
    const LineDefCensus lines = CountLineDefs({7, 15, 10, 12, 13}, 10);
    EXPECT_GE(lines.inModeColours * 10, lines.visible * 9);
    EXPECT_GT(lines.inColour, 0) << "LineDefs with a type are light green";
}

TEST_F(Map01Screens, VertexesMode) {
    PaintMap(OT_VERTEXES, 0, 1);
    SaveScreen("vertexes");
    ExpectBars(OT_VERTEXES);
    const LineDefCensus lines = CountLineDefs({7}, 7);
    EXPECT_GE(lines.inModeColours * 10, lines.visible * 9);
    // The neighbouring pixels count too, so white even one pixel beside a sampled middle fails
    // this.
    EXPECT_EQ(CountLineDefs({15}, 15).inColour, 0) << "no white LineDefs in Vertexes mode";
    EnsureInMemory({OT_VERTEXES});
    int visible = 0, crossed = 0;
    for (int16_t n = 0; n < level.vertexCount; n++) {
        const int x = ToScreenX(level.vertexes[n].x), y = ToScreenY(level.vertexes[n].y);
        if (!InMapArea(x, y)) continue;
        visible++;
        crossed += GrPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) == PixelOfColour(10);
    }
    EXPECT_GT(visible, 200);
    EXPECT_GE(crossed * 10, visible * 8);
}

TEST_F(Map01Screens, SectorsMode) {
    PaintMap(OT_SECTORS, 0, 1);
    SaveScreen("sectors");
    ExpectBars(OT_SECTORS);
    const LineDefCensus lines = CountLineDefs({7, 15, 10, 11, 12}, 10);
    EXPECT_GE(lines.inModeColours * 10, lines.visible * 9);
    // A LineDef near both colours would be counted twice, which does no harm as the sum only has
    // to exceed zero.
    EXPECT_GT(lines.inColour + CountLineDefs({11}, 11).inColour, 0)
        << "LineDefs of tagged or special Sectors";
}

} // namespace
