// Placing the view: CentreViewOn and JumpToObject, with its zoom and the Sector fallback.
#include <gtest/gtest.h>

#include "editor/display.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "objects/selection.h"
#include "platform/input.h"
#include "support/level_fixture.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

class JumpToObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartTestGraphics();
        view = MapView{};
        view.viewScale = 0.125f;
    }
    void TearDown() override {
        ClearLevel();
        StopTestGraphics();
    }
    void ExpectView(int16_t x, int16_t y, float scale) {
        EXPECT_EQ(view.viewX, x);
        EXPECT_EQ(view.viewY, y);
        EXPECT_FLOAT_EQ(view.viewScale, scale);
        EXPECT_EQ(view.pointerX, 319);
        EXPECT_EQ(view.pointerY, 239);
    }
};

TEST_F(JumpToObjectTest, ZoomsInUntilTheObjectIsTheOneUnderThePointer) {
    FixtureLevel f;
    f.AddThing(1000, 1000).AddThing(1003, 1000).AddThing(-50, 70).AddThing(-50, 70);
    SetUpLevel(f);
    struct Case {
        int16_t thing;
        int16_t x, y;
        float scale;
    } cases[] = {
        {0, 1000, 1000, 0.125f}, // the lowest number near the pointer already
        {1, 1003, 1000, 2.0f},   // 3 units beside Thing 0: the pick box must shrink below that
        {3, -50, 70, 4.0f},      // on top of Thing 2: zooming stops at the largest scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Thing " << c.thing);
        view.viewScale = 0.125f;
        JumpToObject(OT_THINGS, c.thing);
        ExpectView(c.x, c.y, c.scale);
    }
}

TEST_F(JumpToObjectTest, LineDefsAndVertexesAreCentred) {
    SetUpLevel(TwoRooms());
    JumpToObject(OT_LINEDEFS, 5); // 4-5: (256, 128)-(256, 0)
    ExpectView(256, 64, 0.125f);
    JumpToObject(OT_VERTEXES, 2);
    ExpectView(128, 128, 0.125f);
    JumpToObject(OT_SECTORS, 1);
    EXPECT_EQ(FindObjectInBox(OT_SECTORS, view.viewX, view.viewY, view.viewX, view.viewY), 1);
    EXPECT_FLOAT_EQ(view.viewScale, 0.125f);
}

TEST_F(JumpToObjectTest, RingSectorIsShownFromJustInsideItsFirstLineDef) {
    // Sector 0 is a square ring around Sector 1; its reference point, the mean of its outer
    // corners, lies in Sector 1.
    struct Case {
        int16_t outer, inner;
        int16_t x, y;
    } cases[] = {
        {512, 128, -505, 0}, // 7 units in from the left wall at (-512, 0)
        {8, 4, -4, 0},       // too small for 7 units: half way to the reference point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ring " << c.outer << "/" << c.inner);
        const auto o = c.outer, i = c.inner;
        FixtureLevel f;
        f.Room({{int16_t(-o), int16_t(-o)}, {int16_t(-o), o}, {o, o}, {o, int16_t(-o)}});
        f.AddSector();
        f.AddVertex(int16_t(-i), int16_t(-i)).AddVertex(int16_t(-i), i).AddVertex(i, i);
        f.AddVertex(i, int16_t(-i));
        f.Line(4, 5, 1, 0).Line(5, 6, 1, 0).Line(6, 7, 1, 0).Line(7, 4, 1, 0);
        SetUpLevel(f);
        view.viewScale = 0.125f;
        JumpToObject(OT_SECTORS, 0);
        ExpectView(c.x, c.y, 0.125f);
        EXPECT_EQ(FindObjectInBox(OT_SECTORS, view.viewX, view.viewY, view.viewX, view.viewY), 0);
        JumpToObject(OT_SECTORS, 1);
        ExpectView(0, 0, 0.125f);
    }
}

TEST_F(JumpToObjectTest, SectorWithoutLineDefsKeepsTheScale) {
    FixtureLevel f = TwoRooms();
    f.AddSector();
    SetUpLevel(f);
    view.viewScale = 0.5f;
    JumpToObject(OT_SECTORS, 2);
    ExpectView(128, 64, 0.5f); // the centre of the level's bounds
}

TEST_F(JumpToObjectTest, MousePointerFollowsTheJump) {
    SetMouseInstalled(true);
    DetectMouse();
    ASSERT_EQ(mouseAvailable, 1);
    PlaceMouse(10, 20);
    SetUpLevel(TwoRooms());
    JumpToObject(OT_VERTEXES, 4);
    int16_t x = 0, y = 0, buttons = 0;
    ReadMouse(&x, &y, &buttons);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 239);
    SetMouseInstalled(false);
    DetectMouse();
}

} // namespace
