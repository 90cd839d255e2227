// The left button as on today's desktops: drags of objects and of the selection, selection boxes,
// double clicks; a click that does not move still marks.
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "support/screen_reading.h"

namespace {

// Two rooms with a Thing in each: A at (64, 64), B at (192, 64). At scale 1 the view is centred
// on (128, 64): map (x, y) is screen (191 + x, 303 - y).
FixtureLevel RoomsWithThings() {
    FixtureLevel level = TwoRooms();
    level.AddThing(64, 64).AddThing(192, 64);
    return level;
}

int16_t ScreenX(int16_t mapX) {
    return ToScreenX(mapX);
}
int16_t ScreenY(int16_t mapY) {
    return ToScreenY(mapY);
}

class LeftButton : public EditorSession {
  protected:
    // Pressed at (x0, y0), moved to (x1, y1) in two steps, released there.
    void Drag(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
        ASSERT_TRUE(Mouse(x0, y0));
        ASSERT_TRUE(Mouse(x0, y0, MOUSE_LEFT));
        ASSERT_TRUE(Mouse(int16_t((x0 + x1) / 2), int16_t((y0 + y1) / 2), MOUSE_LEFT));
        ASSERT_TRUE(Mouse(x1, y1, MOUSE_LEFT));
        ASSERT_TRUE(Mouse(x1, y1));
    }
    void Click(int16_t x, int16_t y) {
        ASSERT_TRUE(Mouse(x, y));
        ASSERT_TRUE(Mouse(x, y, MOUSE_LEFT));
        ASSERT_TRUE(Mouse(x, y));
    }
};

} // namespace

TEST_F(LeftButton, PressingOnAVertexAndMovingDragsIt) {
    Start(RoomsWithThings(), 1);
    Type('v');
    // Vertex 1 at (0, 128), dragged 40 left and 30 up to open ground.
    const int16_t x = ScreenX(0), y = ScreenY(128);
    Drag(x, y, int16_t(x - 40), int16_t(y - 30));
    EXPECT_EQ(level.vertexes[1].x, -40);
    EXPECT_EQ(level.vertexes[1].y, 158);
    EXPECT_EQ(state.dragging, 0) << "the release drops it";
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{}) << "a drag is no mark";
    EXPECT_EQ(level.vertexes[0].x, 0) << "the others stay";
}

TEST_F(LeftButton, PressingOnAMarkedThingDragsTheSelection) {
    Start(RoomsWithThings(), 1);
    Click(ScreenX(64), ScreenY(64));
    Click(ScreenX(192), ScreenY(64));
    ASSERT_EQ(Entries(state.selection).size(), 2u);
    // A goes under the pointer, B keeps its distance to A.
    Drag(ScreenX(64), ScreenY(64), ScreenX(74), ScreenY(84));
    EXPECT_EQ(level.things[0].x, 74);
    EXPECT_EQ(level.things[0].y, 84);
    EXPECT_EQ(level.things[1].x, 202);
    EXPECT_EQ(level.things[1].y, 84);
    EXPECT_EQ(Entries(state.selection).size(), 2u) << "both still marked";
}

TEST_F(LeftButton, PressingOnAThingOutsideTheSelectionDragsItAlone) {
    Start(RoomsWithThings(), 1);
    Click(ScreenX(192), ScreenY(64)); // B marked
    Drag(ScreenX(64), ScreenY(64), ScreenX(40), ScreenY(40));
    EXPECT_EQ(level.things[0].x, 40);
    EXPECT_EQ(level.things[0].y, 40);
    EXPECT_EQ(level.things[1].x, 192) << "B stays";
}

TEST_F(LeftButton, PressingBesideTheObjectsAndMovingDrawsASelectionBox) {
    Start(RoomsWithThings(), 1);
    // From (10, 4) to (110, 104): around A only.
    Drag(ScreenX(10), ScreenY(4), ScreenX(110), ScreenY(104));
    EXPECT_EQ(state.boxActive, 0) << "the release closes it";
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{0});
    EXPECT_EQ(level.things[0].x, 64) << "nothing moved";
}

TEST_F(LeftButton, AClickWithoutMovingMarksAndUnmarks) {
    Start(RoomsWithThings(), 1);
    Click(ScreenX(192), ScreenY(64));
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{1});
    // A press that moves less than the threshold is still a click.
    ASSERT_TRUE(Mouse(ScreenX(192), ScreenY(64), MOUSE_LEFT));
    ASSERT_TRUE(Mouse(int16_t(ScreenX(192) + 1), ScreenY(64), MOUSE_LEFT));
    ASSERT_TRUE(Mouse(int16_t(ScreenX(192) + 1), ScreenY(64)));
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{});
    EXPECT_EQ(level.things[1].x, 192);
}

TEST_F(LeftButton, ADoubleClickOnAThingOpensItsProperties) {
    Start(RoomsWithThings(), 1);
    PushDoubleClick(ScreenX(192), ScreenY(64));
    PushKey(KEY_ESC); // for the property menu
    while (PendingInputEvents() > 0)
        ASSERT_TRUE(EditorPass(&state));
    // The menu of Thing #1 at (0, 30), left on the screen until the next pass paints the map.
    EXPECT_TRUE(TextShown(10, 38, "Edit Thing #1", 14));
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{1}) << "the first click marked it";
    Run();
    // A double click beside the objects is two clicks: the current object marked and unmarked.
    PushDoubleClick(ScreenX(128), ScreenY(30));
    EXPECT_TRUE(Run());
    EXPECT_EQ(PendingInputEvents(), 0);
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{1});
}
