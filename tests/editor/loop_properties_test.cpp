// The editor's Enter, middle button, left and right together, "J" and "#": the property menus
// and the object number question, opened from the loop.
#include <cstring>

#include "base/settings.h"
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/input.h"
#include "ui/colours.h"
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

// In a mode without objects there is no number to ask for: a notice says so.
TEST_F(EditorProperties, JumpWithoutObjectsAsksNothing) {
    const struct {
        char mode;
        const char* line;
    } cases[] = {
        {'T', "There is no Thing in this level."},
        {'L', "There is no LineDef in this level."},
        {'V', "There is no Vertex in this level."},
        {'S', "There is no Sector in this level."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode));
        TearDown();
        SetUp();
        Start(FixtureLevel{}, 1);
        Type(c.mode);
        ClearSpeakerToneRecords();
        // The notice takes the first key; a number box would take both.
        PushKey(CharKeyCode('5'));
        PushKey(KEY_ESC);
        CarryOutKey(&state, CharKeyCode('J'), 0);
        EXPECT_EQ(PendingInputEvents(), 1);
        ResetInput();
        EXPECT_EQ(Tones(), kWarn);
        const int16_t width = int16_t(std::strlen(c.line));
        const int16_t x = int16_t((639 - 8 * width - 22) / 2 + 10), y = int16_t((479 - 53) / 2 + 8);
        EXPECT_TRUE(TextShown(x, y, c.line, WHITE));
        EXPECT_TRUE(TextShown(x, int16_t(y + 10), "There is nothing to jump to.", WHITE));
        EXPECT_EQ(state.currentObject, -1);
    }
}

// On MAP01 of freedoom2.wad, each mode's menus change what they say on a selection of two.
TEST_F(EditorProperties, EachModeEditsItsSelectionOnMap01) {
    StartOnFreedoom(1);
    const struct {
        char mode;
        const char* keys;
    } steps[] = {
        {'T', "21"},      // Change Angle: North
        {'L', "115"},     // the LineDef, flags, toggle "Lower texture is unpegged"
        {'V', "2-512\r"}, // Change Y position
        {'S', "5200\r"},  // Change Light level
        {'L', "24-16\r"}, // the 1st SideDefs, X offset
    };
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    const Thing things[] = {level.things[0], level.things[1]};
    const LineDef linedefs[] = {level.linedefs[0], level.linedefs[1]};
    const Vertex vertexes[] = {level.vertexes[0], level.vertexes[1]};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        Type(step.mode, SHIFT_LEFT);
        state.selection = ListOf({1, 0});
        state.currentObject = 1;
        PushKey(KEY_ENTER, SHIFT_LEFT);
        PushText(step.keys);
        Run();
        EXPECT_EQ(PendingInputEvents(), 0);
    }
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level.things[i].angle, 90);
        EXPECT_EQ(level.things[i].type, things[i].type);
        EXPECT_EQ(level.linedefs[i].flags, linedefs[i].flags ^ 16);
        EXPECT_EQ(level.linedefs[i].type, linedefs[i].type);
        // The head, Vertex 1, went to y -512; Vertex 0 moved by the same amount.
        EXPECT_EQ(level.vertexes[i].y, vertexes[i].y + (-512 - vertexes[1].y));
        EXPECT_EQ(level.vertexes[i].x, vertexes[i].x);
        EXPECT_EQ(level.sectors[i].lightLevel, 200);
        EXPECT_EQ(level.sidedefs[level.linedefs[i].firstSideDef].xOffset, -16);
    }
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_EQ(level.geometryChanged, 1) << "from the Vertexes";
}
