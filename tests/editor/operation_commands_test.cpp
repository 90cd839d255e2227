// F5, F8, F9 and the Misc and Objects menus run preferences, the operations and the shapes.
#include <string>

#include "base/settings.h"
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/graphics.h"

namespace {

using OperationKeys = EditorSession;

void Keys(const char* text) {
    for (const char* c = text; *c; c++)
        PushKey(*c == '\n' ? KEY_ENTER : CharKeyCode(*c));
}

// F8 and Alt+I on the current object (nothing selected): Sector 1 of three rooms becomes a door,
// and the borrowed selection is given back.
TEST_F(OperationKeys, OperationsMenuOnTheCurrentObject) {
    for (uint16_t key : {KEY_F8, uint16_t(0x1700)}) {
        SCOPED_TRACE(key == KEY_F8 ? "F8" : "Alt+I");
        TearDown();
        SetUp();
        Start(ThreeRooms());
        ChangeEditMode(&state, OT_SECTORS, false);
        state.currentObject = 1;
        PushKey(key, key == KEY_F8 ? 0 : SHIFT_ALT);
        Keys("3");
        Run();
        EXPECT_EQ(level.linedefs[2].type, 1);
        EXPECT_EQ(level.sectors[1].ceilingHeight, level.sectors[1].floorHeight);
        EXPECT_EQ(state.selection, nullptr);
        // (the next pass finds the object under the pointer again)
    }
}

// F9 and Alt+O put a rectangle at the pointer; its LineDefs become the selection, in LineDefs mode.
TEST_F(OperationKeys, ShapesMenuSelectsTheNewLineDefs) {
    for (uint16_t key : {KEY_F9, uint16_t(0x1800)}) {
        SCOPED_TRACE(key == KEY_F9 ? "F9" : "Alt+O");
        TearDown();
        SetUp();
        Start(ThreeRooms());
        const int16_t linedefs = level.linedefCount;
        PushKey(key, key == KEY_F9 ? 0 : SHIFT_ALT);
        Keys("1\n\n");
        Run();
        ASSERT_EQ(level.linedefCount, linedefs + 4);
        EXPECT_EQ(state.editMode, OT_LINEDEFS);
        EXPECT_EQ(Entries(state.selection), (std::vector<int16_t>{int16_t(linedefs + 3), int16_t(linedefs + 2),
                                                                   int16_t(linedefs + 1), linedefs}));
    }
}

TEST_F(OperationKeys, F5OpensThePreferences) {
    Start(ThreeRooms());
    PushKey(KEY_F5);
    Keys("7-64\n");
    Run();
    EXPECT_EQ(settings.ceilheight, -64);
}

} // namespace
