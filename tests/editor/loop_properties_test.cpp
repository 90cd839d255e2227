// The editor's Enter, middle button, left and right together, "J" and "#": the property menus
// and the object number question, opened from the loop.
#include "base/settings.h"
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// TwoRooms with three Things, far enough apart for the pointer to tell them apart at scale 1.
FixtureLevel ThingRooms() {
    FixtureLevel level = TwoRooms();
    level.AddThing(32, 32).AddThing(96, 96).AddThing(200, 64);
    level.things[1].angle = 90;
    return level;
}

using EditorProperties = EditorSession;

// The screen pixel of a map point.
int16_t ScreenX(int16_t x) {
    return ToScreenX(x);
}
int16_t ScreenY(int16_t y) {
    return ToScreenY(y);
}

} // namespace

TEST_F(EditorProperties, EnterEditsTheCurrentObjectWithoutASelection) {
    Start(ThingRooms(), 1);
    Mouse(ScreenX(96), ScreenY(96));
    ASSERT_EQ(state.currentObject, 1);
    ClearSpeakerToneRecords();
    PushKey(KEY_ENTER);
    PushText("23"); // Change Angle, East
    Run();
    EXPECT_EQ(level.things[1].angle, 0);
    EXPECT_EQ(level.things[0].angle, 0);
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_EQ(state.selection, nullptr) << "the current object was lent to the menus only";
    EXPECT_EQ(state.repaint, 0) << "the pass after the edit repainted";
    EXPECT_EQ(Tones(), "");
}

TEST_F(EditorProperties, EnterEditsEverySelectedObject) {
    Start(ThingRooms(), 1);
    state.selection = ListOf({2, 0});
    state.currentObject = 1; // the selection's head is the current one of the menus
    PushKey(KEY_ENTER, SHIFT_LEFT);
    PushText("3");
    PushText("4"); // Hard only
    Run();
    EXPECT_EQ(level.things[0].whenAppears, 4);
    EXPECT_EQ(level.things[1].whenAppears, 7);
    EXPECT_EQ(level.things[2].whenAppears, 4);
    EXPECT_EQ(Entries(state.selection), (std::vector<int16_t>{2, 0}));
}

TEST_F(EditorProperties, EnterWithoutACurrentObjectIsRefused) {
    Start(ThingRooms(), 1);
    ASSERT_EQ(state.currentObject, -1);
    EXPECT_TRUE(Press(KEY_ENTER)); // no menu: it would wait for keys that never come
    EXPECT_EQ(Tones(), kWarn);
}

// The middle button and left with right edit; swapbuttons gives the left button that role. The
// menus open once the buttons are up, so the click itself neither chooses nor cancels.
TEST_F(EditorProperties, MouseButtonsThatEdit) {
    const struct {
        const char* what;
        int16_t buttons, swap;
        bool edits;
    } cases[] = {
        {"middle", MOUSE_MIDDLE, 0, true},
        {"left and right", MOUSE_LEFT | MOUSE_RIGHT, 0, true},
        {"left with swapped buttons", MOUSE_LEFT, 1, true},
        {"middle with swapped buttons marks", MOUSE_MIDDLE, 1, false},
        {"left marks", MOUSE_LEFT, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        settings.swapbuttons = c.swap;
        Start(ThingRooms(), 1);
        const int16_t x = ScreenX(200), y = ScreenY(64);
        PushMouse(x, y, c.buttons);
        if (c.edits) {
            PushMouse(x, y, 0);
            PushText("22"); // Change Angle, NorthEast
        } else {
            PushMouse(x, y, 0);
        }
        Run();
        EXPECT_EQ(state.currentObject, 2);
        EXPECT_EQ(level.things[2].angle, c.edits ? 45 : 0);
        EXPECT_EQ(Entries(state.selection),
                  c.edits ? std::vector<int16_t>{} : std::vector<int16_t>{2});
    }
}

TEST_F(EditorProperties, JumpAsksForTheNumber) {
    const struct {
        char key;
        const char* typed;
        uint16_t end;
        int16_t current;
        int tones;
    } cases[] = {
        {'J', "2", KEY_ENTER, 2, 0},
        {'#', "0", KEY_ENTER, 0, 0},
        {'j', "3", KEY_ESC, 1, 1}, // 3 is beyond the last Thing: Enter refused, then Esc
        {'J', "", KEY_ESC, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + c.typed);
        TearDown();
        SetUp();
        Start(ThingRooms(), 1);
        state.currentObject = 1;
        PushKey(CharKeyCode(c.key), SHIFT_LEFT); // Shift: the pointer does not pick objects
        PushText(c.typed);
        if (c.tones) PushKey(KEY_ENTER, SHIFT_LEFT);
        PushKey(c.end, SHIFT_LEFT);
        Run();
        EXPECT_EQ(state.currentObject, c.current);
        EXPECT_EQ(state.markedObject, c.current);
        int tones = 0;
        for (const SpeakerToneRecord& t : SpeakerToneRecords())
            tones += t.frequency == 640;
        EXPECT_EQ(tones, c.tones);
        if (c.end == KEY_ENTER) {
            EXPECT_EQ(ToMapX(view.pointerX), level.things[c.current].x);
            EXPECT_EQ(ToMapY(view.pointerY), level.things[c.current].y);
        }
    }
}
