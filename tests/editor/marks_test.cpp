// Object marks: their shapes on a blank screen, the one-step tag links, and erasing by redrawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/display.h"
#include "editor/map_view.h"
#include "editor/marks.h"
#include "level/level.h"
#include "support/level_fixture.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

class Marks : public ::testing::Test {
  protected:
    void SetUp() override { StartScaleOneView(); }
    void TearDown() override {
        ClearLevel();
        StopTestGraphics();
    }
};

// Two rooms (Sector 0 left, Sector 1 right) plus Things, with tags linking LineDef 0 and
// Sector 1.
FixtureLevel TaggedRooms() {
    FixtureLevel f = TwoRooms();
    f.linedefs[0].sectorTag = 5;
    f.sectors[1].tag = 5;
    f.AddThing(64, 64, 3004).AddThing(192, 64, 1);
    return f;
}

TEST_F(Marks, DrawingAMarkTwiceRestoresTheScreen) {
    SetUpLevel(TaggedRooms());
    struct Case {
        ObjectType kind;
        int16_t number;
        int16_t colour;
        bool drawsSomething;
    } cases[] = {
        {OT_THINGS, 0, 14, true},  {OT_THINGS, 1, 2, true},    {OT_LINEDEFS, 0, 14, true},
        {OT_LINEDEFS, 2, 2, true}, {OT_LINEDEFS, 0, 12, true}, {OT_VERTEXES, 4, 14, true},
        {OT_SECTORS, 0, 14, true}, {OT_SECTORS, 1, 14, true},  {OT_SIDEDEFS, 0, 14, false},
        {OT_SEGS, 0, 14, false},   {OT_NODES, 0, 14, false},   {OT_SSECTORS, 0, 14, false},
    };
    for (ObjectType mode : {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS}) {
        PaintMap(mode, 32, 1);
        const std::string before = Framebuffer();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", kind " << c.kind << ", object "
                                            << c.number << ", colour " << c.colour);
            MarkObject(c.kind, c.number, c.colour);
            EXPECT_EQ(Framebuffer() != before, c.drawsSomething);
            MarkObject(c.kind, c.number, c.colour);
            EXPECT_TRUE(Framebuffer() == before);
        }
    }
}

TEST_F(Marks, ThingSquareIsOneAndAHalfRadiiEachWay) {
    // Radius 20 gives a square 60 units wide, the default radius 16 one 48 wide, the barrel 30.
    struct Case {
        int16_t type;
        int half;
    } cases[] = {{3004, 30}, {1, 24}, {4000, 24}, {2035, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        FixtureLevel f;
        f.AddThing(0, 0, c.type);
        f.things[0].angle = 270; // the arrow points south, clear of the edges checked below
        SetUpLevel(f);
        ClearGraphicsScreen();
        MarkObject(OT_THINGS, 0, 14);
        EXPECT_EQ(MapPixel(-c.half, 5), 14) << "left edge";
        EXPECT_EQ(MapPixel(c.half, 5), 14) << "right edge";
        EXPECT_EQ(MapPixel(5, c.half), 14) << "top edge";
        EXPECT_EQ(MapPixel(-5, -c.half), 14) << "bottom edge";
        EXPECT_EQ(MapPixel(-c.half - 1, 5), 0) << "beyond the left edge";
        EXPECT_EQ(MapPixel(5, c.half + 1), 0) << "beyond the top edge";
        EXPECT_EQ(MapPixel(-c.half + 1, 5), 0) << "inside the left edge";
    }
}

TEST_F(Marks, ThingArrowFollowsItsAngle) {
    // 90 degrees is 16380 units of a turn: north. The arrow is 50 map units long.
    struct Case {
        int16_t angle;
        int dx, dy;
    } cases[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {-90, 0, -1}, {450, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        FixtureLevel f;
        f.AddThing(0, 0, 2035); // the barrel's small square (15 each way) leaves the shaft free
        f.things[0].angle = c.angle;
        SetUpLevel(f);
        ClearGraphicsScreen();
        MarkObject(OT_THINGS, 0, 14);
        EXPECT_EQ(MapPixel(25 * c.dx, 25 * c.dy), 14) << "on the shaft";
        EXPECT_EQ(MapPixel(49 * c.dx, 49 * c.dy), 14) << "near the tip";
        EXPECT_EQ(MapPixel(25 * c.dy, 25 * c.dx), 0) << "a quarter turn away";
        EXPECT_EQ(MapPixel(-25 * c.dx, -25 * c.dy), 0) << "behind";
    }
}

TEST_F(Marks, VertexSquareIs28MapUnitsAtEveryScale) {
    FixtureLevel f;
    f.AddVertex(0, 0);
    SetUpLevel(f);
    for (float scale : {1.0f, 2.0f, 0.5f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        view.viewScale = scale;
        ClearGraphicsScreen();
        MarkObject(OT_VERTEXES, 0, 14);
        const int half = static_cast<int>(14 * scale);
        EXPECT_EQ(GrPixel(PixelX(-half), PixelY(3)), 14);
        EXPECT_EQ(GrPixel(PixelX(half), PixelY(-3)), 14);
        EXPECT_EQ(GrPixel(PixelX(3), PixelY(half)), 14);
        EXPECT_EQ(GrPixel(PixelX(-half - 1), PixelY(3)), 0);
        EXPECT_EQ(GrPixel(PixelX(3), PixelY(half + 1)), 0);
    }
}

TEST_F(Marks, LineDefIsThickWithATickTowardsItsFirstSide) {
    FixtureLevel f;
    f.AddVertex(-90, 0).AddVertex(90, 0).AddSector().Line(0, 1, 0, -1);
    SetUpLevel(f);
    ClearGraphicsScreen();
    MarkObject(OT_LINEDEFS, 0, 14);
    // Eastward, so the first side is south; the tick is a third of 180 long.
    EXPECT_EQ(MapPixel(0, -30), 14) << "tick";
    EXPECT_EQ(MapPixel(0, -59), 14) << "tick end";
    EXPECT_EQ(MapPixel(0, -62), 0) << "beyond the tick";
    EXPECT_EQ(MapPixel(0, 20), 0) << "no tick on the second side";
    for (int dy : {-1, 0, 1})
        EXPECT_EQ(MapPixel(-40, dy), 14) << "3-pixel line at " << dy;
    EXPECT_EQ(MapPixel(-40, 2), 0);
    EXPECT_EQ(MapPixel(-40, -2), 0);
    EXPECT_GT(CountPixels(PixelX(70), PixelY(12), PixelX(88), PixelY(3), 14), 0)
        << "arrow head at the end Vertex";
    EXPECT_EQ(CountPixels(PixelX(-88), PixelY(12), PixelX(-70), PixelY(3), 14), 0)
        << "no arrow head at the start Vertex";
}

TEST_F(Marks, TagsLinkOneStepInLightRed) {
    SetUpLevel(TaggedRooms());
    // Sector 1's outer wall (LineDef 5, x = 256) and the wall of LineDef 0 (x = 0).
    struct Case {
        ObjectType kind;
        int16_t number;
        int16_t colour;
        uint8_t onSector1Wall, onLineDef0;
    } cases[] = {
        // LineDef 0 (tag 5) marks Sector 1 (tag 5) in light red, thick, without arrows.
        {OT_LINEDEFS, 0, 14, 12, 14},
        // A mark already in the link colour does not look for partners.
        {OT_LINEDEFS, 0, 12, 0, 12},
        // A LineDef without a tag marks only itself.
        {OT_LINEDEFS, 1, 14, 0, 0},
        // Sector 1 marks LineDef 0, which does not mark Sector 1 back.
        {OT_SECTORS, 1, 14, 14, 12},
        // Sector 0 has no tag; its outline includes LineDef 0.
        {OT_SECTORS, 0, 14, 0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << ", object " << c.number << ", colour " << c.colour);
        ClearGraphicsScreen();
        MarkObject(c.kind, c.number, c.colour);
        for (int dx : {-1, 0, 1})
            EXPECT_EQ(MapPixel(256 + dx, 40), c.onSector1Wall);
        EXPECT_EQ(MapPixel(0, 40), c.onLineDef0);
    }
}

TEST_F(Marks, SectorOutlineTakesEveryLineDefWithASideInIt) {
    // Sector 1's one-sided walls and the two-sided wall shared with Sector 0.
    SetUpLevel(TaggedRooms());
    ClearGraphicsScreen();
    MarkObject(OT_SECTORS, 1, 2);
    EXPECT_EQ(MapPixel(128, 64), 2) << "shared wall";
    EXPECT_EQ(MapPixel(192, 128), 2) << "top wall";
    EXPECT_EQ(MapPixel(256, 64), 2) << "outer wall";
    EXPECT_EQ(MapPixel(192, 0), 2) << "bottom wall";
    EXPECT_EQ(MapPixel(64, 128), 0) << "Sector 0's top wall";
}

TEST_F(Marks, MarklessKindsRestoreNormalThinDrawing) {
    SetUpLevel(TaggedRooms());
    ClearGraphicsScreen();
    MarkObject(OT_LINEDEFS, 1, 14); // leaves yellow on the top wall of the left room
    MarkObject(OT_SIDEDEFS, 0, 14);
    SetDrawColour(2);
    MapLine(64, 128, 64, 100);
    // Copy mode: green over yellow stays green; thin: one pixel wide.
    EXPECT_EQ(MapPixel(64, 128), 2);
    EXPECT_EQ(MapPixel(64, 110), 2);
    EXPECT_EQ(MapPixel(65, 110), 0);
}

TEST_F(Marks, SelectionIsMarkedInGreenAndErasedByMarkingAgain) {
    FixtureLevel f;
    f.AddVertex(0, 0).AddVertex(100, 0).AddVertex(-100, 0);
    SetUpLevel(f);
    ClearGraphicsScreen();
    SelectionEntry last{nullptr, 2}, first{&last, 0};
    MarkSelection(OT_VERTEXES, &first);
    EXPECT_EQ(MapPixel(-14, 3), 2);
    EXPECT_EQ(MapPixel(-114, 3), 2);
    EXPECT_EQ(MapPixel(86, 3), 0) << "Vertex 1 is not selected";
    MarkSelection(OT_VERTEXES, &first);
    EXPECT_EQ(CountPainted(0, 0, 639, 479), 0);
}

} // namespace

// A whole selection is marked in one pass: the screen is the same as with each object's mark
// drawn in turn, for every Sector or LineDef of MAP01 (tags included) and for lists that hold
// an object twice (its marks cancel) or a number out of range (no mark).
TEST_F(Marks, ASelectionMarkedAtOnceLooksAsMarkedOneByOne) {
    testing::internal::CaptureStdout();
    LoadMainWad(Freedoom2Path());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(LoadLevel(1));
    view.viewScale = 0.125f;
    view.viewX = int16_t((level.minX + level.maxX) / 2);
    view.viewY = int16_t((level.minY + level.maxY) / 2);
    auto all = [](ObjectType kind) {
        std::vector<int16_t> numbers;
        for (int16_t n = 0; n <= LastObjectNumber(kind); n++)
            numbers.push_back(n);
        return numbers;
    };
    const struct {
        const char* what;
        ObjectType kind;
        std::vector<int16_t> numbers;
    } cases[] = {
        {"every Sector", OT_SECTORS, all(OT_SECTORS)},
        {"every LineDef", OT_LINEDEFS, all(OT_LINEDEFS)},
        {"Sectors, one twice, one out of range", OT_SECTORS, {3, 7, 3, 12, 30000, 1}},
        {"LineDefs, one twice, one out of range", OT_LINEDEFS, {5, 9, 5, 40, -2, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionList list = nullptr;
        for (int16_t n : c.numbers) { // the list holds what the selection operations would not
            auto* entry = new SelectionEntry{};
            entry->objnum = n;
            entry->next = list;
            list = entry;
        }
        ClearGraphicsScreen();
        const std::string blank = Framebuffer();
        MarkSelection(c.kind, list);
        const std::string atOnce = Framebuffer();
        ClearGraphicsScreen();
        for (SelectionEntry* e = list; e != nullptr; e = e->next)
            MarkObject(c.kind, e->objnum, MARK_SELECTED);
        EXPECT_TRUE(Framebuffer() == atOnce);
        EXPECT_FALSE(atOnce == blank);
        while (list) {
            SelectionEntry* next = list->next;
            delete list;
            list = next;
        }
    }
    UnloadLevel();
    CloseAllWads();
}
