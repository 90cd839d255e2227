// The editor loop on fixture levels: start, zoom, scrolling, modes, grid, objects, mouse, Esc.
#include <cmath>

#include "base/settings.h"
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Two rooms (see TwoRooms) with three Things, and two lone Vertexes that widen the bounds to
// -2000..2000 so that the view can scroll. The view starts on (0, 0), where no Thing is.
FixtureLevel WideRooms() {
    FixtureLevel level = TwoRooms();
    level.AddThing(100, 100).AddThing(164, 164).AddThing(200, 132);
    // The sums of the bounds are 0 on both axes, which puts the centre of the view on (0, 0). The
    // Vertexes are added last, so those of the rooms keep their numbers.
    level.AddVertex(-2000, -2000).AddVertex(2000, 2000);
    return level;
}

// 1/scale rounded for scales up to 1, -scale for larger ones.
int Denominator(float scale) {
    // Inverting a single precision 1/7 does not give exactly 7, hence the rounding. The sign keeps
    // the two directions apart: 0.5 gives 2, but a scale of 2 gives -2.
    return scale <= 1 ? int(std::lround(1.0 / scale)) : -int(scale);
}

struct MapPoint {
    int16_t x, y;
    bool operator==(const MapPoint&) const = default;
};
// With this operator a failed comparison prints the two points as coordinates instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const MapPoint& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}
MapPoint UnderPointer() {
    return {ToMapX(view.pointerX), ToMapY(view.pointerY)};
}

using EditorLoop = EditorSession;

} // namespace

TEST_F(EditorLoop, StartClampsTheZoomAndCentresTheView) {
    struct Case {
        int16_t zoom, clamped;
        bool mouse;
    } cases[] = {{8, 8, true}, {0, 1, true}, {-3, 1, false}, {21, 20, true}, {20, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        // The framework runs SetUp once for the whole test, so each case rebuilds the session by
        // hand; otherwise the settings and graphics state of the case before would leak into this
        // one.
        TearDown();
        SetUp();
        Start(TwoRooms(), c.zoom, c.mouse);
        EXPECT_EQ(settings.zoom, c.clamped);
        EXPECT_FLOAT_EQ(view.viewScale, 1.0f / c.clamped);
        // The bounds of TwoRooms are 0..256 by 0..128, so their middle is (128, 64).
        EXPECT_EQ(view.viewX, 128);
        EXPECT_EQ(view.viewY, 64);
        EXPECT_EQ(view.pointerX, graphics.screenMidX);
        EXPECT_EQ(view.pointerY, graphics.screenMidY);
        EXPECT_EQ(settings.fakecursor, c.mouse ? 0 : 1);
        EXPECT_EQ(MouseCounter(), c.mouse ? 0 : -1) << "the pointer is shown once";
        EXPECT_EQ(state.editMode, OT_THINGS);
        EXPECT_EQ(state.gridStep, 0);
        EXPECT_EQ(state.repaint, 0) << "the first pass paints";
    }
}

TEST_F(EditorLoop, StartClearsTheChangeFlagsAndCentresWithSixteenBitSums) {
    FixtureLevel far;
    far.AddVertex(30000, 30000).AddVertex(32000, 32000);
    // Both flags are raised first, so the zeros below show that starting cleared them and not
    // merely that they were never set.
    level.levelChanged = level.geometryChanged = 1;
    Start(far);
    EXPECT_EQ(level.levelChanged, 0);
    EXPECT_EQ(level.geometryChanged, 0);
    // 30000 + 32000 wraps to -3536 in 16 bits; halved, -1768.
    EXPECT_EQ(view.viewX, -1768);
    EXPECT_EQ(view.viewY, -1768);
}

TEST_F(EditorLoop, ZoomRunsFromOneEighthToFourAndDownToOneTwentyFirstKeepingThePoint) {
    Start(WideRooms());
    Mouse(400, 300);
    // The anchor is taken at scale 1/8, where one pixel covers 8 map units. To keep it under an
    // unmoved pointer, each zoom has to shift the centre of the view as well.
    const MapPoint anchor = UnderPointer();
    // Zooming in lowers the denominator by one a step until scale 1, then doubles the scale to 2
    // and 4.
    const int up[] = {7, 6, 5, 4, 3, 2, 1, -2, -4};
    for (int expected : up) {
        ClearSpeakerToneRecords();
        Type('+');
        EXPECT_EQ(Denominator(view.viewScale), expected);
        EXPECT_EQ(UnderPointer(), anchor) << "at scale " << view.viewScale;
        EXPECT_EQ(Tones(), "");
    }
    ClearSpeakerToneRecords();
    Type('=');
    EXPECT_EQ(view.viewScale, 4.0f) << "4 is the limit";
    EXPECT_EQ(Tones(), kWarn);

    // The way down mirrors the way up: 4 is halved to 2 and 1, then the denominator grows by one a
    // step. The step from 20 to 21 is still taken because 1/20 does not yet count as the limit; at
    // 1/21 the next step is refused.
    const int down[] = {-2, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                        11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int expected : down) {
        ClearSpeakerToneRecords();
        Type('-');
        EXPECT_EQ(Denominator(view.viewScale), expected);
        EXPECT_EQ(UnderPointer(), anchor) << "at scale " << view.viewScale;
        EXPECT_EQ(Tones(), "");
    }
    ClearSpeakerToneRecords();
    Type('_');
    EXPECT_EQ(Denominator(view.viewScale), 21) << "1/20 in single precision is above 0.05";
    EXPECT_EQ(Tones(), kWarn);
}

TEST_F(EditorLoop, AWheelStepZoomsAtThePointerAsPlusAndMinusDo) {
    Start(WideRooms());
    Mouse(400, 300);
    const MapPoint anchor = UnderPointer();
    PushMouseWheel(1);
    Run();
    EXPECT_EQ(Denominator(view.viewScale), 7) << "one step in";
    EXPECT_EQ(UnderPointer(), anchor);
    PushMouseWheel(3);
    Run();
    EXPECT_EQ(Denominator(view.viewScale), 4) << "three steps, three zooms";
    EXPECT_EQ(UnderPointer(), anchor);
    // The move and the wheel steps are queued together, so the zoom has to use the position
    // reported just before it and not the old (400, 300). Two steps out take the denominator from
    // 4 to 6.
    PushMouse(100, 80, 0);
    PushMouseWheel(-2);
    Run();
    EXPECT_EQ(Denominator(view.viewScale), 6) << "out, at the pointer's new place";
    EXPECT_EQ(view.pointerX, 100);
    EXPECT_EQ(state.selection, nullptr) << "a wheel step is no click";
    // This looks for the warning alone, as the pointer moving over the map may sound other tones,
    // such as the click for a newly picked object.
    EXPECT_EQ(Tones().find(kWarn), std::string::npos) << Tones();
    view.viewScale = 4.0f;
    ClearSpeakerToneRecords();
    PushMouseWheel(1);
    Run();
    EXPECT_EQ(view.viewScale, 4.0f);
    EXPECT_EQ(Tones(), kWarn) << "at the limit, as the + key";
}

TEST_F(EditorLoop, APointerThatLeftTheWindowScrollsNothing) {
    Start(WideRooms());
    Mouse(639, 240); // two passes at the right edge
    EXPECT_EQ(view.viewX, 640);
    PushPointerInside(false);
    Run();
    // The view is read only after the pass that learns of the leaving, so the twenty idle passes
    // are measured from a settled state.
    const int16_t x = view.viewX;
    Idle(20);
    EXPECT_EQ(view.viewX, x) << "it rests at the edge it crossed";
    EXPECT_EQ(view.pointerX, 639);
    PushPointerInside(true);
    Run();
    EXPECT_GT(view.viewX, x) << "back over the window, the edge scrolls again";
}

TEST_F(EditorLoop, APointerOnItsWayOutOfTheWindowScrollsNothing) {
    // The window system moves the pointer to the edge it crosses and then tells that it left,
    // both at once: the pointer never rested at the edge.
    const struct {
        const char* edge;
        int16_t x, y;
    } cases[] = {{"right", 639, 240}, {"left", 0, 240}, {"top", 320, 0}, {"bottom", 320, 479}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        TearDown();
        SetUp();
        Start(WideRooms());
        const int16_t viewX = view.viewX, viewY = view.viewY;
        // Three crossings are made against the same starting view, so even a scroll that happened
        // only on a later crossing, or added up over them, would show.
        for (int crossing = 0; crossing < 3; crossing++) {
            PushMouseMotion(c.x, c.y, 0);
            PushPointerInside(false);
            Run();
            EXPECT_EQ(view.viewX, viewX) << "crossing " << crossing;
            EXPECT_EQ(view.viewY, viewY) << "crossing " << crossing;
            // The middle lies outside every edge band, so the passes spent here cannot scroll and
            // hide or cause a difference.
            PushMouse(320, 240, 0); // back in the middle of the window
            Run();
        }
    }
}

TEST_F(EditorLoop, DigitKeysSetTheScaleAboutThePointer) {
    Start(WideRooms());
    Mouse(100, 50);
    const MapPoint anchor = UnderPointer();
    for (char digit = '0'; digit <= '9'; digit++) {
        Type(digit);
        // The digit d sets 1/d, so 4 gives 0.25, while 0 stands for 1/10. The scales are reached
        // directly, not by steps, and the point under the pointer has to survive each jump.
        const float expected = digit == '0' ? 0.1f : 1.0f / float(digit - '0');
        EXPECT_FLOAT_EQ(view.viewScale, expected) << "digit " << digit;
        EXPECT_EQ(UnderPointer(), anchor) << "digit " << digit;
    }
    EXPECT_EQ(Tones(), "");
}

TEST_F(EditorLoop, PageKeysMoveHalfAScreenWhileTheCentreIsInsideTheBounds) {
    Start(TwoRooms()); // bounds 0..256 x 0..128, centre (128, 64), scale 1/8
    // At scale 1/8 half a screen is 239 * 8 = 1912 units high and 319 * 8 = 2552 wide. The bound
    // is tested before the move, not after it: from y 64 one Page Up goes to 1976, far above the
    // top bound of 128, and only the second is refused. From there Page Down is allowed again,
    // since it leads back.
    struct Step {
        uint16_t key;
        int16_t viewX, viewY;
        bool refused;
    } steps[] = {
        {KEY_PGUP, 128, 64 + 239 * 8, false}, {KEY_PGUP, 128, 1976, true},
        {KEY_PGDN, 128, 64, false},           {KEY_PGDN, 128, 64 - 1912, false},
        {KEY_PGDN, 128, -1848, true},         {KEY_HOME, 128 - 319 * 8, -1848, false},
        {KEY_HOME, -2424, -1848, true},       {KEY_END, 128, -1848, false},
        {KEY_END, 128 + 2552, -1848, false},  {KEY_END, 2680, -1848, true},
    };
    for (const Step& s : steps) {
        ClearSpeakerToneRecords();
        Press(s.key);
        SCOPED_TRACE("key " + std::to_string(s.key));
        EXPECT_EQ(view.viewX, s.viewX);
        EXPECT_EQ(view.viewY, s.viewY);
        EXPECT_EQ(Tones(), s.refused ? kWarn : "");
    }
}

TEST_F(EditorLoop, PointerAtAnEdgeScrollsEveryPassUnlessScrollLockIsOn) {
    // Scale 1/8 and moveStep 20: each step is T(40 * 8) = 320 map units.
    struct Case {
        // The cases come in pairs on both sides of each band's border: the view scrolls at y 2 but
        // not 3, at 471 but not 470, at x 8 but not 9, at 631 but not 630. Map y grows upwards, so
        // the top edge raises viewY. A corner scrolls both ways at once.
        int16_t x, y;
        int dx, dy; // per pass
    } cases[] = {
        {320, 2, 0, 320},  {320, 3, 0, 0},        {320, 471, 0, -320}, {320, 470, 0, 0},
        {8, 240, -320, 0}, {9, 240, 0, 0},        {631, 240, 320, 0},  {630, 240, 0, 0},
        {0, 0, -320, 320}, {639, 479, 320, -320},
    };
    for (bool scrollLock : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("pointer " + std::to_string(c.x) + "," + std::to_string(c.y) +
                         (scrollLock ? " with Scroll Lock" : ""));
            TearDown();
            SetUp();
            Start(WideRooms());
            SetScrollLock(scrollLock);
            Mouse(c.x, c.y); // two passes
            Idle(1);
            // Two passes from Mouse and one from Idle make three steps, so x 631 ends at 3 * 320 =
            // 960, still inside the bound of 2000 that would stop it.
            const int passes = scrollLock ? 0 : 3;
            EXPECT_EQ(view.viewX, passes * c.dx);
            EXPECT_EQ(view.viewY, passes * c.dy);
            EXPECT_EQ(view.pointerX, c.x) << "with a mouse the pointer stays";
        }
    }
}

TEST_F(EditorLoop, EdgeScrollingStopsAtTheBoundsAndUsesMoveStep) {
    Start(WideRooms());
    // The space key switches moveStep between 20 and 1, as the last lines of this test show by
    // switching it back.
    Type(' '); // moveStep 1: T(2 * 8) = 16 units a pass
    EXPECT_EQ(moveStep, 1);
    Mouse(639, 240); // two passes
    EXPECT_EQ(view.viewX, 32);
    // The pointer leaves the edge before the scale changes. Otherwise the passes spent on the key
    // would scroll too, and since a digit keeps the point under the pointer, the centre would
    // shift and spoil the sums below.
    Mouse(319, 239);
    Type('1'); // at scale 1, 2 units a pass
    Mouse(639, 240);
    // Two passes of 2 units each on top of the earlier 32.
    EXPECT_EQ(view.viewX, 36);
    view.viewX = 1999;
    Idle(2);
    EXPECT_EQ(view.viewX, 2001) << "one step more, then the bound stops it";
    Type(' ');
    EXPECT_EQ(moveStep, 20);
}

TEST_F(EditorLoop, WithoutAMouseTheArrowKeysMoveThePointerAndTheEdgePushesItBack) {
    Start(WideRooms(), 8, false);
    // Each press moves the drawn pointer by moveStep, 20 pixels, so ten of them take it from 239
    // to 39. That is still outside the edge band, which without a mouse is moveStep wide.
    for (int i = 0; i < 10; i++)
        Press(KEY_UP);
    EXPECT_EQ(view.pointerY, 239 - 200);
    EXPECT_EQ(view.viewY, 0);
    Press(KEY_UP); // 19: within 20 of the top
    EXPECT_EQ(view.pointerY, 39) << "pushed back by moveStep";
    // The push leaves the pointer outside the band again, so the second pass of Press does not
    // scroll: one press gives one step of 320, and the next press repeats the whole round.
    EXPECT_EQ(view.viewY, 320);
    Press(KEY_UP);
    EXPECT_EQ(view.pointerY, 39);
    EXPECT_EQ(view.viewY, 640);
    Press(KEY_RIGHT);
    EXPECT_EQ(view.pointerX, 339);
    EXPECT_EQ(Tones(), "");
}

TEST_F(EditorLoop, ArrowKeysGoThroughTheMouseAndStopAtTheScreenEdge) {
    Start(WideRooms());
    // 25 is chosen so that one step up lands on 5, which is still on the screen and outside the
    // band at the top where the view would scroll.
    Mouse(320, 25);
    Press(KEY_UP);
    EXPECT_EQ(view.pointerY, 5) << "the next mouse reading reports the move";
    ClearSpeakerToneRecords();
    Press(KEY_UP); // 5 - 20 < 0
    EXPECT_EQ(view.pointerY, 5);
    EXPECT_EQ(Tones(), kWarn);
    // 625 is just short of the right band, which begins at 631, so the view stays put, while one
    // more step of 20 would leave the screen. The refused press must not move the pointer: the
    // press to the left then gives 605.
    Mouse(625, 240);
    ClearSpeakerToneRecords();
    Press(KEY_RIGHT); // 645 > 639
    EXPECT_EQ(Tones(), kWarn);
    Press(KEY_LEFT);
    EXPECT_EQ(view.pointerX, 605);
    Press(KEY_DOWN);
    EXPECT_EQ(view.pointerY, 260);
}

TEST_F(EditorLoop, TabCyclesTheModesBothWays) {
    Start(WideRooms());
    const ObjectType forward[] = {OT_VERTEXES, OT_LINEDEFS, OT_SECTORS, OT_THINGS};
    // There is no selection here, so the current object comes from select0 alone. The cycle ends
    // in Things, where the backward cycle below starts.
    for (ObjectType mode : forward) {
        Press(KEY_TAB);
        EXPECT_EQ(state.editMode, mode);
        EXPECT_EQ(state.currentObject, 0) << "select0 makes object 0 current";
        EXPECT_EQ(state.markedObject, 0) << "and the pass marks it";
    }
    // The same ring the other way round: from Things the first step back is Sectors.
    const ObjectType backward[] = {OT_SECTORS, OT_LINEDEFS, OT_VERTEXES, OT_THINGS};
    for (ObjectType mode : backward) {
        Press(KEY_SHIFT_TAB, SHIFT_LEFT);
        EXPECT_EQ(state.editMode, mode);
    }
}

TEST_F(EditorLoop, TabConvertsTheSelection) {
    // TwoRooms: LineDefs 0: 0-1, 1: 1-2, 2: 2-3 (between the rooms), 3: 3-0, 4: 2-4, 5: 4-5,
    // 6: 5-3; Sector 0 left of LineDef 2, Sector 1 right of it.
    struct Case {
        const char* what;
        ObjectType from;
        std::vector<int16_t> selected; // front first
        uint16_t key;
        ObjectType to;
        // Converted entries are put in front as they are found, which fixes the order. For
        // LineDefs {1, 0}, LineDef 1 gives Vertexes 1 and 2, so the list is 2, 1; LineDef 0 then
        // adds only 0, as 1 is already there, and the result is 0, 2, 1.
        std::vector<int16_t> expected; // front first
    } cases[] = {
        {"LineDefs to their Vertexes", OT_LINEDEFS, {1, 0}, KEY_SHIFT_TAB, OT_VERTEXES, {0, 2, 1}},
        {"Vertexes to the LineDefs between them",
         OT_VERTEXES,
         {0, 1, 2, 3},
         KEY_TAB,
         OT_LINEDEFS,
         {3, 2, 1, 0}},
        {"Vertexes with no LineDef between them", OT_VERTEXES, {0, 4}, KEY_TAB, OT_LINEDEFS, {}},
        {"LineDefs to the Sectors they close", OT_LINEDEFS, {0, 1, 2, 3}, KEY_TAB, OT_SECTORS, {0}},
        {"LineDefs that close no Sector", OT_LINEDEFS, {0, 1, 4, 5, 6}, KEY_TAB, OT_SECTORS, {}},
        {"Sectors to their LineDefs", OT_SECTORS, {1}, KEY_SHIFT_TAB, OT_LINEDEFS, {6, 5, 4, 2}},
        {"Sectors to Things", OT_SECTORS, {0}, KEY_TAB, OT_THINGS, {}},
        {"Things to Vertexes", OT_THINGS, {0, 1}, KEY_TAB, OT_VERTEXES, {}},
        {"Vertexes to Things", OT_VERTEXES, {0, 1}, KEY_SHIFT_TAB, OT_THINGS, {}},
    };
    // A LineDef is gained when both its ends are selected: Vertexes 0 to 3 give LineDefs 0 to 3
    // but not 4, which ends at Vertex 4. A Sector is gained when all its LineDefs are selected: 0,
    // 1, 4, 5 and 6 close neither room, since both need LineDef 2. Conversions to or from Things
    // leave an empty selection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start(WideRooms());
        // The mode is set directly because a mode letter would clear the selection, and Tab would
        // convert it before the case begins.
        state.editMode = c.from;
        state.selection = ListOf(c.selected);
        Press(c.key, c.key == KEY_SHIFT_TAB ? SHIFT_LEFT : 0);
        EXPECT_EQ(state.editMode, c.to);
        EXPECT_EQ(Entries(state.selection), c.expected);
    }
}

TEST_F(EditorLoop, TabThereAndBackMayGainLineDefs) {
    Start(WideRooms());
    state.editMode = OT_LINEDEFS;
    state.selection = ListOf({3, 1, 0}); // three sides of the left room
    Press(KEY_SHIFT_TAB, SHIFT_LEFT);
    // Walking 3 (3-0), 1 (1-2), 0 (0-1) from the front, each new Vertex put in front.
    EXPECT_EQ(Entries(state.selection), (std::vector<int16_t>{2, 1, 0, 3}));
    // Going back, the four corners of the left room are all selected, so LineDef 2 (2-3) qualifies
    // although it was not in the first selection.
    Press(KEY_TAB);
    EXPECT_EQ(state.editMode, OT_LINEDEFS);
    EXPECT_EQ(Entries(state.selection), (std::vector<int16_t>{3, 2, 1, 0}))
        << "the fourth side joins two selected Vertexes too";
}

TEST_F(EditorLoop, ModeLettersClearTheSelectionEvenInTheSameMode) {
    // Upper and lower case do the same; what differs between the rows is select0. With 1 the first
    // object of the mode becomes current, with 0 none does, which is -1. The pointer cannot
    // interfere in Things mode, as it rests where there is no Thing.
    struct Case {
        char letter;
        int16_t select0;
        ObjectType mode;
        int16_t current;
    } cases[] = {{'t', 1, OT_THINGS, 0},   {'T', 0, OT_THINGS, -1}, {'l', 1, OT_LINEDEFS, 0},
                 {'v', 1, OT_VERTEXES, 0}, {'s', 1, OT_SECTORS, 0}, {'S', 0, OT_SECTORS, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("letter ") + c.letter);
        TearDown();
        SetUp();
        Start(WideRooms());
        settings.select0 = c.select0;
        state.selection = ListOf({1, 2});
        state.currentObject = 2;
        Type(c.letter);
        EXPECT_EQ(state.editMode, c.mode);
        EXPECT_EQ(state.selection, nullptr);
        EXPECT_EQ(state.currentObject, c.current);
    }
    // A mode without objects has nothing to make current.
    TearDown();
    SetUp();
    // TwoRooms on its own has no Things, so even with select0 on, object 0 must not be made
    // current.
    Start(TwoRooms());
    Type('t');
    EXPECT_EQ(state.currentObject, -1);
}

TEST_F(EditorLoop, GridKeysStepThroughThePowersOfTwo) {
    Start(WideRooms());
    // From no grid, finer starts at 256, halves down to 8, then turns the grid off and wraps to
    // 256.
    const int16_t finer[] = {256, 128, 64, 32, 16, 8, 0, 256};
    for (int16_t step : finer) {
        Type('g');
        EXPECT_EQ(state.gridStep, step);
    }
    // The loop above left the step at 256, so it is set back to 0 to start the coarser round from
    // no grid as well.
    state.gridStep = 0;
    const int16_t coarser[] = {8, 16, 32, 64, 128, 256, 0, 8};
    for (int16_t step : coarser) {
        Type('G', SHIFT_RIGHT);
        EXPECT_EQ(state.gridStep, step);
    }
    // These lines build on the step of 8 that the last loop left: h only hides or shows the grid
    // and keeps the step, while H sets the step to 0 and leaves the visibility alone.
    Type('h');
    EXPECT_EQ(state.gridVisible, 0);
    EXPECT_EQ(state.gridStep, 8);
    Type('h');
    EXPECT_EQ(state.gridVisible, 1);
    Type('H', SHIFT_LEFT);
    EXPECT_EQ(state.gridStep, 0);
    EXPECT_EQ(state.gridVisible, 1);
    EXPECT_EQ(Tones(), "");
}

TEST_F(EditorLoop, NextAndPreviousObjectWrapAround) {
    Start(WideRooms()); // three Things; the pointer over none of them
    ASSERT_EQ(state.currentObject, -1);
    // The keys n, N and > go forward; p, P and < go back. With no current object, -1, the first
    // step forward gives 0. Going forward from 2, the last Thing, gives 0 again, and going back
    // from 0 gives 2.
    struct Step {
        char key;
        int16_t current;
    } steps[] = {{'n', 0}, {'N', 1}, {'>', 2}, {'n', 0}, {'p', 2}, {'<', 1}, {'P', 0}, {'p', 2}};
    for (const Step& s : steps) {
        ClearSpeakerToneRecords();
        Type(s.key);
        EXPECT_EQ(state.currentObject, s.current) << "after " << s.key;
        EXPECT_EQ(state.markedObject, s.current);
        // The next pass takes the new object as the marked one before it looks under the
        // pointer, so stepping does not click as pointing does.
        EXPECT_EQ(Tones(), "");
    }
    // In a mode with no objects both give none.
    TearDown();
    SetUp();
    // With no objects there is nothing to wrap to, so the current object has to stay -1 and not
    // become 0 or a number below -1.
    Start(TwoRooms());
    Type('n');
    EXPECT_EQ(state.currentObject, -1);
    Type('p');
    EXPECT_EQ(state.currentObject, -1);
}

TEST_F(EditorLoop, ThePointerPicksTheObjectUnderItAndKeepsItOverNothing) {
    Start(WideRooms());
    Type('1'); // scale 1 about the centre
    // The pixels are worked out after the scale is set, because ToScreenX and ToScreenY use the
    // current view; values taken before the zoom would point elsewhere.
    auto PixelOf = [](int16_t x, int16_t y) {
        return std::pair<int16_t, int16_t>(ToScreenX(x), ToScreenY(y));
    };
    auto [x1, y1] = PixelOf(164, 164);
    ClearSpeakerToneRecords();
    Mouse(x1, y1);
    EXPECT_EQ(state.currentObject, 1);
    EXPECT_EQ(Tones(), "50/10");
    // At scale 1 this is 60 map units to the right, at (224, 164), too far from any Thing to pick
    // one. The last object picked stays current, so the user can move the pointer away and still
    // act on it.
    Mouse(int16_t(x1 + 60), y1); // nothing there
    EXPECT_EQ(state.currentObject, 1);
    auto [x2, y2] = PixelOf(200, 132);
    Mouse(x2, y2, 0, SHIFT_LEFT); // Shift held keeps the current object
    EXPECT_EQ(state.currentObject, 1);
    Mouse(x2, y2);
    EXPECT_EQ(state.currentObject, 2);
}

TEST_F(EditorLoop, MouseButtonsStandForKeys) {
    for (int16_t swap : {0, 1}) {
        SCOPED_TRACE("swapbuttons " + std::to_string(swap));
        TearDown();
        SetUp();
        settings.swapbuttons = swap;
        Start(WideRooms());
        Type('1');
        const int16_t x = ToScreenX(100), y = ToScreenY(100); // Thing 0
        Mouse(x, y);
        ASSERT_EQ(state.currentObject, 0);
        // With swapped buttons the middle button marks and the left one edits, so each expectation
        // below has to follow the setting.
        const int16_t mark = swap ? MOUSE_MIDDLE : MOUSE_LEFT;
        ClearSpeakerToneRecords();
        Mouse(x, y, mark);
        EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{0});
        EXPECT_EQ(Tones(), "440/10");
        // Marking happens on the press. If the release stood for a key too, this would unmark the
        // Thing again.
        Mouse(x, y, 0); // release: no key
        EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{0});
        // The editing buttons open the property menus (Esc leaves them); releasing them stands
        // for no key.
        const std::vector<int16_t> edits =
            swap ? std::vector<int16_t>{MOUSE_LEFT}
                 : std::vector<int16_t>{MOUSE_MIDDLE, MOUSE_LEFT | MOUSE_RIGHT};
        for (int16_t buttons : edits) {
            // The press, the release and Esc are queued together because the menu reads its input
            // inside the pass that opens it; run one at a time, the menu would wait for input that
            // is not there yet.
            ClearSpeakerToneRecords();
            PushMouse(x, y, buttons);
            PushMouse(x, y, 0);
            PushKey(KEY_ESC);
            Run();
            EXPECT_EQ(Tones(), "") << "buttons " << buttons;
            EXPECT_EQ(PendingInputEvents(), 0) << "the menu took the Esc";
        }
        EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{0});
        // The right button drags while it is held.
        Mouse(x, y, MOUSE_RIGHT);
        EXPECT_EQ(state.dragging, 1);
        Mouse(x, y, 0);
        EXPECT_EQ(state.dragging, 0);
        EXPECT_EQ(level.levelChanged, 0) << "the pointer did not move";
        // The mark is a toggle and Thing 0 is still selected from the first click, so this second
        // click empties the selection.
        Mouse(x, y, mark);
        EXPECT_EQ(state.selection, nullptr) << "marking again unmarks";
        Mouse(x, y, 0);
    }
}

TEST_F(EditorLoop, ShiftAndTheLeftButtonStretchASelectionBox) {
    Start(WideRooms());
    Type('1');
    // From just below and left of Thing 0 (100, 100) to beyond Thing 1 (164, 164).
    Mouse(ToScreenX(90), ToScreenY(90), MOUSE_LEFT, SHIFT_LEFT);
    EXPECT_EQ(state.boxActive, 1);
    // The first corner is kept in map units, not in pixels, so it is the map point under the
    // pointer at the press.
    EXPECT_EQ(state.boxX, 90);
    EXPECT_EQ(state.boxY, 90);
    const std::string before(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    Mouse(ToScreenX(170), ToScreenY(170), MOUSE_LEFT, SHIFT_LEFT);
    const std::string during(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    // Rows 0 to 16 hold the readout of the pointer's position, which differs between the two
    // pictures by right. Below them not one pixel may differ.
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); i++)
        changed += before[i] != during[i] && (i / 640) > 16; // the readout changes, not the map
    EXPECT_EQ(changed, 0u) << "the rubber band is drawn and erased within one pass";
    ClearSpeakerToneRecords();
    Mouse(ToScreenX(170), ToScreenY(170), 0, SHIFT_LEFT);
    EXPECT_EQ(state.boxActive, 0);
    // Things 0 and 1 lie between 90 and 170 on both axes; Thing 2 at x 200 lies outside. Each one
    // found is put in front, so 1 comes before 0, and the front entry becomes current.
    EXPECT_EQ(Entries(state.selection), (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(state.currentObject, 1);
    EXPECT_EQ(Tones(), "440/10");
}

TEST_F(EditorLoop, BoxSelectionReplacesOrAddsToTheSelection) {
    for (int16_t add : {0, 1}) {
        SCOPED_TRACE("addselbox " + std::to_string(add));
        TearDown();
        SetUp();
        settings.addselbox = add;
        Start(WideRooms());
        Type('1');
        // Thing 2 is selected beforehand and lies outside the box from 90 to 120, which holds only
        // Thing 0. Adding keeps 2 at the front and puts 0 behind it, so 2 is current; replacing
        // leaves 0 alone.
        state.selection = ListOf({2});
        Mouse(ToScreenX(90), ToScreenY(90), MOUSE_LEFT, SHIFT_LEFT);
        Mouse(ToScreenX(120), ToScreenY(120), 0);
        EXPECT_EQ(Entries(state.selection),
                  add ? (std::vector<int16_t>{2, 0}) : std::vector<int16_t>{0});
        EXPECT_EQ(state.currentObject, add ? 2 : 0);
        // An empty box leaves nothing current.
        state.selection = nullptr;
        settings.addselbox = 0;
        Mouse(ToScreenX(-200), ToScreenY(-200), MOUSE_LEFT, SHIFT_LEFT);
        Mouse(ToScreenX(-100), ToScreenY(-100), 0);
        EXPECT_EQ(state.selection, nullptr);
        EXPECT_EQ(state.currentObject, -1);
    }
}

TEST_F(EditorLoop, MarkWithoutACurrentObjectIsRefused) {
    Start(WideRooms());
    // The pointer rests on the map's (0, 0), away from the Things, so there is nothing the key
    // could mark.
    ASSERT_EQ(state.currentObject, -1);
    Type('m');
    EXPECT_EQ(Tones(), kWarn);
    EXPECT_EQ(state.selection, nullptr);
}

TEST_F(EditorLoop, ClearRemovesTheSelectionAndEndsABox) {
    Start(WideRooms());
    state.selection = ListOf({0, 1});
    // The flag is raised by hand, without a button held, so the key alone must end the box.
    state.boxActive = 1;
    Type('c');
    EXPECT_EQ(state.selection, nullptr);
    EXPECT_EQ(state.boxActive, 0);
}

TEST_F(EditorLoop, EscEndsADragOrABoxFirstAndLeavesWithoutChanges) {
    Start(WideRooms());
    Type('1'); // scale 1: the pointer over Thing 0 is exactly on it
    Mouse(ToScreenX(100), ToScreenY(100));
    Type('d');
    EXPECT_EQ(state.dragging, 1);
    // Esc works from the inside out: the first ends the drag, the second the box, and only the
    // third, with neither under way, leaves the editor. Press returns true as long as the editor
    // goes on.
    ClearSpeakerToneRecords();
    EXPECT_TRUE(Press(KEY_ESC));
    EXPECT_EQ(state.dragging, 0);
    EXPECT_EQ(level.levelChanged, 0);
    state.boxActive = 1;
    state.selection = ListOf({1});
    EXPECT_TRUE(Press(KEY_ESC));
    EXPECT_EQ(state.boxActive, 0);
    // Ending a box must not touch what was selected before; the selection goes only when the
    // editor is left.
    EXPECT_EQ(Entries(state.selection), std::vector<int16_t>{1});
    EXPECT_FALSE(Press(KEY_ESC)) << "nothing to save: the editor is left";
    EXPECT_EQ(state.selection, nullptr);
    EXPECT_EQ(Tones(), "");
}

TEST_F(EditorLoop, QuitWithNothingToSaveLeaves) {
    Start(WideRooms());
    state.selection = ListOf({0});
    // The warning is answered within the pass that shows it, so the key for it has to be queued
    // before Run starts.
    PushKey(CharKeyCode('q'));
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y goes on
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.selection, nullptr);
}

TEST_F(EditorLoop, QuitChecksTheStartsEvenWithNothingToSave) {
    // No player 1 start: the question comes with the tone, and only Y leaves.
    FixtureLevel rooms = TwoRooms();
    // The third argument is the Thing's type, and 2 is Doom's number for a player 2 start: the
    // level has a start, but not the one that is asked about.
    rooms.AddThing(64, 64, 2);
    Start(rooms);
    PushKey(CharKeyCode('q'));
    PushKey(CharKeyCode('n'));
    EXPECT_TRUE(Run()) << "no: back to editing";
    EXPECT_EQ(Tones(), kWarn);
    // The session is still running after the answer no, so the same editor is asked again, now
    // with expert on.
    settings.expert = 1; // the missing player 1 start is asked about all the same
    PushKey(CharKeyCode('q'));
    PushKey(CharKeyCode('y'));
    EXPECT_FALSE(Run());
}

TEST_F(EditorLoop, KeysThatNoRowTakesSoundTheWarningTone) {
    Start(WideRooms());
    const uint16_t keys[] = {CharKeyCode('z'), CharKeyCode('!'), CharKeyCode('`'), KEY_F7,
                             KEY_BACKSPACE};
    for (uint16_t key : keys) {
        ClearSpeakerToneRecords();
        // An unknown key must only warn: the editor goes on, and the tone is compared whole, so
        // one press gives one warning despite the extra pass of Run.
        EXPECT_TRUE(Press(key));
        EXPECT_EQ(Tones(), kWarn) << "key " << key;
    }
    ClearSpeakerToneRecords();
    Press(AltKeyCode('x'), SHIFT_ALT); // no menu behind Alt+X
    EXPECT_EQ(Tones(), kWarn);
}

TEST_F(EditorLoop, TheInfoBarKeyTogglesTheSetting) {
    Start(WideRooms());
    Type('i');
    EXPECT_EQ(settings.infobar, 0);
    Type('I');
    EXPECT_EQ(settings.infobar, 1);
}

TEST_F(EditorLoop, TheRulerIsDrawnAndErasedByExclusiveOr) {
    Start(WideRooms());
    // Drawing the ruler twice by exclusive or gives back the pixels below it, so this first
    // picture is what must return once the ruler is gone. Each move has to erase at the old place
    // before it draws at the new one, or a trace stays.
    const std::string before(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    Type('r');
    EXPECT_EQ(state.rulerShown, 1);
    const std::string shown(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    EXPECT_NE(shown, before);
    Mouse(100, 100); // moves with the pointer, no trace left behind
    Mouse(320, 240);
    Mouse(view.pointerX, view.pointerY); // as it was
    Type('r');
    const std::string after(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    size_t changed = 0;
    // The first 17 rows are skipped, as the readout there follows the pointer and need not match.
    for (size_t i = 17 * 640; i < before.size(); i++)
        changed += before[i] != after[i];
    EXPECT_EQ(changed, 0u);
}

TEST(EditorMenuBar, ClicksFindTheMenuTitles) {
    // No session enters graphics in this test, so the right end of the bar is set by hand.
    graphics.screenMaxX = 639;
    // The positions are the first and last pixel of each title: 12 and 59 give the same key, while
    // 11 gives none and 60 the next one. From 406 to 595 the bar is empty; the last title reaches
    // the right end, 639.
    struct Case {
        int16_t x;
        uint16_t key;
    } cases[] = {{0, 0},        {11, 0},       {12, 0x2100},  {59, 0x2100},  {60, 0x1200},
                 {107, 0x1200}, {108, 0x1F00}, {171, 0x1F00}, {172, 0x3200}, {227, 0x3200},
                 {228, 0x1700}, {275, 0x1700}, {276, 0x1800}, {347, 0x1800}, {348, 0x2E00},
                 {405, 0x2E00}, {406, 0},      {595, 0},      {596, 0x2300}, {639, 0x2300}};
    for (const Case& c : cases)
        EXPECT_EQ(MenuBarKey(c.x), c.key) << "x " << c.x;
}

TEST_F(EditorLoop, AClickBesideTheMenuTitlesWarns) {
    Start(WideRooms());
    // x 500 lies in the empty stretch of the bar. With the release queued behind it, the press
    // lasts for one pass and warns once; held through both passes of Mouse below, it warns twice.
    PushMouse(500, 5, MOUSE_LEFT);
    PushMouse(500, 5, 0);
    Run();
    EXPECT_EQ(Tones(), kWarn);
    ClearSpeakerToneRecords();
    Mouse(500, 5, MOUSE_LEFT);
    EXPECT_EQ(Tones(), std::string(kWarn) + " " + kWarn) << "every pass while it is held there";
    Mouse(500, 5, 0);
}

TEST_F(EditorLoop, WithoutAMouseTheDrawnPointerLeavesNoTraceAtTheEdge) {
    Start(TwoRooms(), 8, false);
    // With the centre on the upper bound the view cannot go further up, so any change in the
    // picture comes from the drawn pointer and not from a scroll.
    view.viewY = level.maxY; // the top edge pushes the pointer back without scrolling
    // Setting viewY by hand paints nothing. Changing the scale and changing it back does, so the
    // first picture shows the view where it now is.
    Type('1');
    Type('8'); // repainted at the bound
    const std::string before(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    // Ten presses go from 239 to 39; the eleventh reaches 19, inside the band, and the edge pushes
    // the pointer back to 39.
    for (int i = 0; i < 11; i++) // the 11th reaches the edge and is pushed back
        Press(KEY_UP);
    EXPECT_EQ(view.pointerY, 39);
    EXPECT_EQ(view.viewY, level.maxY);
    while (view.pointerY < 239)
        Press(KEY_DOWN);
    // The pointer is part of the picture, so the two can be compared only if it stands where it
    // stood at first: 39 + 10 * 20 = 239.
    ASSERT_EQ(view.pointerY, 239);
    const std::string after(reinterpret_cast<const char*>(GrPixels()), 640 * 480);
    size_t changed = 0;
    for (size_t i = 17 * 640; i < before.size(); i++)
        changed += before[i] != after[i];
    EXPECT_EQ(changed, 0u);
}
