// The editing commands in the editor loop: drag, mark box, copy, delete and the three inserts.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "base/user.h"
#include "editor/commands.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/user_dialogs.h"

namespace {

using Numbers = std::vector<int16_t>;

// Lets the tests speak in map coordinates and mode letters. State is set directly where the way to
// reach it does not matter, and the command under test goes through the loop as a key or mouse
// event.
class Commands : public EditorSessionWithDialogs {
  protected:
    // Moves the pointer over a map point (at scale 1 the view maps every unit to a pixel).
    bool PointAt(int16_t x, int16_t y, int16_t buttons = 0) {
        // The buttons are part of every event, so a call without them also reports the buttons as
        // released. To keep one held during a move, pass it again.
        return Mouse(ToScreenX(x), ToScreenY(y), buttons);
    }
    void Mode(char letter) { Type(letter); }
};

// Five Vertexes with no LineDefs between them but a one-sided LineDef 0 from 0 to 1.
FixtureLevel Corners() {
    // The Sector comes first because the LineDef's first side refers to Sector 0. That LineDef is
    // there for the case where Insert meets a pair of Vertexes already joined.
    FixtureLevel f;
    f.AddSector();
    f.AddVertex(0, 0).AddVertex(0, 128).AddVertex(128, 128).AddVertex(128, 0).AddVertex(256, 0);
    f.Line(0, 1, 0, -1);
    return f;
}

// Keeps the order of the numbers given and the direction of each LineDef, so a comparison also
// catches a line drawn from the wrong end.
std::vector<std::pair<int16_t, int16_t>> Ends(const Numbers& linedefs) {
    std::vector<std::pair<int16_t, int16_t>> ends;
    for (int16_t n : linedefs)
        ends.emplace_back(level.linedefs[n].startVertex, level.linedefs[n].endVertex);
    return ends;
}

// Insert joins each marked Vertex to the next one, and Shift also joins the last to the first.
// Marking 1, 2, 3 gives 1-2 and 2-3, plus 3-1 with Shift. With only two Vertexes the closing line
// would double the first, so none is made. The new LineDefs become the selection.
TEST_F(Commands, InsertDrawsLineDefsThroughTheVertexesInTheOrderMarked) {
    using Pairs = std::vector<std::pair<int16_t, int16_t>>;
    struct Case {
        const char* name;
        Numbers marked; // in marking order
        bool shift;
        Pairs made;       // the selection's LineDefs' ends, front first
        int16_t linedefs; // in the level afterwards, LineDef 0 included
    };
    const Case cases[] = {
        {"closed triangle", {1, 2, 3}, true, {{2, 3}, {1, 2}, {3, 1}}, 4},
        {"open chain", {1, 2, 3}, false, {{2, 3}, {1, 2}}, 3},
        {"two Vertexes never close", {2, 3}, true, {{2, 3}}, 2},
        {"an existing LineDef is taken", {0, 1, 4}, false, {{1, 4}, {0, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already run once for the whole test, so each case first ends the session
        // before it and then opens its own.
        TearDown();
        SetUp();
        Start(Corners(), 1);
        PointAt(-150, -150); // over nothing, so that the current object stays
        Mode('v');
        for (int16_t v : c.marked)
            SelectObject(&state.selection, v);
        EXPECT_TRUE(Press(KEY_INS, c.shift ? SHIFT_LEFT : 0));
        EXPECT_EQ(state.editMode, OT_LINEDEFS);
        EXPECT_EQ(Ends(Entries(state.selection)), c.made);
        // A pair that is already joined adds nothing: marking 0, 1, 4 selects LineDef 0 and makes
        // only 1-4, so the count is 2 and not 3.
        EXPECT_EQ(level.linedefCount, c.linedefs);
        EXPECT_EQ(state.currentObject, Entries(state.selection).back());
    }
}

TEST_F(Commands, InsertBuildsASectorOnTheSelectedLineDefs) {
    FixtureLevel f = TwoRooms();
    // Sector 1 gets values of its own, so that the checks below can tell a copy of it from a copy
    // of Sector 0 or a Sector with default values.
    f.sectors[1].floorHeight = 8;
    f.sectors[1].lightLevel = 200;
    f.Line(5, 3, -1, -1); // LineDef 7, no sides yet
    Start(f, 1);
    PointAt(-150, -150);
    Mode('l');
    state.selection = ListOf({6, 7}); // 6 is one-sided, facing Sector 1
    EXPECT_TRUE(Press(KEY_INS));
    EXPECT_EQ(state.editMode, OT_SECTORS);
    ASSERT_EQ(level.sectorCount, 3);
    EXPECT_EQ(Entries(state.selection), Numbers{2});
    EXPECT_EQ(state.currentObject, 2);
    EXPECT_EQ(level.sectors[2].floorHeight, 8) << "copied from the Sector beside it";
    EXPECT_EQ(level.sectors[2].lightLevel, 200);
    const LineDef& wall = level.linedefs[6];
    // The wall now has a Sector on both sides: its flags are just the two-sided bit 4, without the
    // impassable bit 1.
    EXPECT_EQ(wall.flags, 4);
    ASSERT_GE(wall.secondSideDef, 0);
    EXPECT_EQ(level.sidedefs[wall.secondSideDef].sector, 2);
    // A middle texture left on either side would hang in the new opening, so both sides must have
    // \"-\".
    EXPECT_EQ(level.sidedefs[wall.firstSideDef].normalTexture[0], '-');
    EXPECT_EQ(level.sidedefs[wall.secondSideDef].normalTexture[0], '-');
    // A LineDef without sides gets its first side from the new Sector and stays one-sided, unlike
    // LineDef 6, whose first side was taken.
    const LineDef& fresh = level.linedefs[7];
    ASSERT_GE(fresh.firstSideDef, 0);
    EXPECT_EQ(level.sidedefs[fresh.firstSideDef].sector, 2);
    EXPECT_EQ(fresh.secondSideDef, -1);

    // A LineDef with two sides already: refused, nothing changes.
    Mode('l');
    state.selection = ListOf({2});
    // Both keys are queued before the loop runs, because the notice waits for its key inside the
    // Insert command.
    PushKey(KEY_INS);
    PushKey(KEY_SPACE); // the notice
    EXPECT_TRUE(Run());
    EXPECT_EQ(level.sectorCount, 3);
    EXPECT_EQ(state.editMode, OT_LINEDEFS);
    EXPECT_EQ(Tones().substr(0, 7), kWarn);
}

// The pointer is off the grid on purpose: with a step of 64, 100 is nearer to 128 than to 64, and
// -100 nearer to -128 than to -64. Rounding towards zero would give 64 and -64.
TEST_F(Commands, InsertAtThePointerSnapsToTheGrid) {
    Start(TwoRooms(), 1);
    state.gridStep = 64;
    view.viewX = 100; // the pointer at the screen centre is over (100, -100)
    view.viewY = -100;
    EXPECT_TRUE(Mouse(graphics.screenMidX, graphics.screenMidY));
    EXPECT_TRUE(Press(KEY_INS));
    ASSERT_EQ(level.thingCount, 1);
    EXPECT_EQ(level.things[0].x, 128);
    EXPECT_EQ(level.things[0].y, -128);
    EXPECT_EQ(state.currentObject, 0);
}

TEST_F(Commands, ADragWithoutTheCurrentObjectInTheSelectionDragsItAlone) {
    FixtureLevel f = TwoRooms();
    f.AddThing(32, 32).AddThing(96, 96);
    Start(f, 1);
    PointAt(32, 32);
    ASSERT_EQ(state.currentObject, 0);
    // Only Thing 1 is selected while the pointer is over Thing 0, so the drag has to choose
    // between the two.
    state.selection = ListOf({1});
    EXPECT_TRUE(Type('d'));
    EXPECT_EQ(state.dragging, 1);
    EXPECT_TRUE(PointAt(48, 40));
    const HeldLevel held;
    EXPECT_EQ(level.things[0].x, 48);
    EXPECT_EQ(level.things[0].y, 40);
    EXPECT_EQ(level.things[1].x, 96) << "the selection was dropped, not dragged";
    EXPECT_EQ(state.selection, nullptr);
    // D is a toggle: the same key that picked the object up puts it down.
    EXPECT_TRUE(Type('d'));
    EXPECT_EQ(state.dragging, 0);
}

TEST_F(Commands, TheRightButtonDragsAndItsReleaseChecksTheDroppedVertexes) {
    Start(TwoRooms(), 1);
    Mode('v');
    PointAt(256, 128);
    ASSERT_EQ(state.currentObject, 4);
    EXPECT_TRUE(PointAt(256, 128, MOUSE_RIGHT));
    EXPECT_EQ(state.dragging, 1);
    // The button is still down in this event. If it counted as another D, the toggle would end the
    // drag here.
    EXPECT_TRUE(PointAt(128, 128, MOUSE_RIGHT)) << "held: no second D";
    EXPECT_EQ(state.dragging, 1);
    EXPECT_EQ(CurrentLevel().vertexes[4].x, 128);
    // The release happens over Vertex 2 and raises the question at once, so the answer has to be
    // in the queue before Run.
    PushMouse(ToScreenX(128), ToScreenY(128), 0);
    PushKey(CharKeyCode('y')); // "Some Vertices occupy the same position"
    EXPECT_TRUE(Run());
    EXPECT_EQ(state.dragging, 0);
    EXPECT_EQ(level.vertexCount, 5) << "Vertex 4 fused into Vertex 2";
}

// Esc ends the drag without the check that a normal drop makes. Vertex 4 stays at x 128, on top of
// Vertex 2, and does not go back to 256; both Vertexes remain, so the count is still 6.
TEST_F(Commands, EscDuringADragLeavesTheObjectsWhereTheyAre) {
    Start(TwoRooms(), 1);
    Mode('v');
    PointAt(256, 128);
    EXPECT_TRUE(Type('d'));
    EXPECT_TRUE(PointAt(128, 128));
    EXPECT_TRUE(Press(KEY_ESC));
    EXPECT_EQ(state.dragging, 0);
    EXPECT_EQ(level.vertexCount, 6) << "no merge question";
    EXPECT_EQ(level.vertexes[4].x, 128);
}

TEST_F(Commands, CopiesFollowThePointer) {
    FixtureLevel f = TwoRooms();
    f.AddThing(32, 32, 3001);
    Start(f, 1);
    PointAt(32, 32);
    EXPECT_TRUE(Type('o'));
    ASSERT_EQ(level.thingCount, 2);
    // The copy is added after the original, becomes the current object and is being dragged at
    // once, without a D. The next pointer move therefore shifts Thing 1 and leaves Thing 0 at 32.
    EXPECT_EQ(state.currentObject, 1);
    EXPECT_EQ(state.dragging, 1);
    EXPECT_TRUE(PointAt(64, 32));
    EXPECT_EQ(level.things[1].x, 64);
    EXPECT_EQ(level.things[1].type, 3001);
    EXPECT_EQ(level.things[0].x, 32);
}

TEST_F(Commands, DeleteAsksOutsideThingsModeUnlessExpert) {
    struct Case {
        char mode;
        bool expert;
        char answer; // 0: no question expected
        int16_t linedefsLeft, thingsLeft;
    };
    const Case cases[] = {
        {'l', false, 'n', 7, 1},
        {'l', false, 'y', 6, 1},
        {'l', true, 0, 6, 1},
        {'t', false, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + (c.expert ? " expert " : " ") + c.answer);
        TearDown();
        SetUp();
        FixtureLevel f = TwoRooms();
        f.AddThing(64, 64);
        Start(f, 1);
        settings.expert = c.expert;
        Mode(c.mode);
        // Nothing is selected, so Delete acts on the current object. It is set after the mode
        // change, as its number refers to objects of the new mode.
        state.currentObject = 0;
        PushKey(KEY_DEL);
        if (c.answer) PushKey(CharKeyCode(c.answer));
        EXPECT_TRUE(Run());
        // An empty queue shows that the answer was used up by the question and did not stay behind
        // for the loop.
        EXPECT_EQ(PendingInputEvents(), 0);
        EXPECT_EQ(level.linedefCount, c.linedefsLeft);
        EXPECT_EQ(level.thingCount, c.thingsLeft);
    }
}

TEST_F(Commands, TheBoxAddsToTheSelectionWithAddselbox) {
    for (int16_t addselbox : {0, 1}) {
        SCOPED_TRACE(addselbox);
        TearDown();
        SetUp();
        Start(TwoRooms(), 1);
        settings.addselbox = addselbox;
        Mode('v');
        // Vertex 5, at x 256, lies outside the box from (-8, -8) to (136, 136), so it can be in
        // the result only if the old selection was kept. Vertexes 0 to 3 lie inside.
        state.selection = ListOf({5});
        PointAt(-8, -8);
        // M with Shift opens the box at the pointer, and the plain M below closes it at the
        // opposite corner and selects what it holds.
        EXPECT_TRUE(Type('m', SHIFT_LEFT));
        EXPECT_EQ(state.boxActive, 1);
        PointAt(136, 136);
        EXPECT_TRUE(Type('m'));
        EXPECT_EQ(state.boxActive, 0);
        EXPECT_EQ(Entries(state.selection),
                  (addselbox ? Numbers{5, 3, 2, 1, 0} : Numbers{3, 2, 1, 0}));
    }
}

} // namespace
