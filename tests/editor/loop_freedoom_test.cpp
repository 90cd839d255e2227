// The editor loop on MAP01 and MAP12 of freedoom2.wad: zoom, scrolling, conversions, grid, steps.
#include <algorithm>
#include <set>

#include "base/settings.h"
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"

namespace {

using Freedoom = EditorSession;

// An ordered set drops duplicates, so a test that cares whether an entry is listed twice must
// compare the size of Entries as well.
std::set<int16_t> Set(SelectionList list) {
    std::vector<int16_t> entries = Entries(list);
    return {entries.begin(), entries.end()};
}

// std::includes needs both ranges sorted, which std::set guarantees. An empty small set is
// included in every big one, so callers must check separately that it holds something.
bool Includes(const std::set<int16_t>& big, const std::set<int16_t>& small) {
    return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// A sidedef number outside the level's range, such as the absent second side of a one-sided
// LineDef, gives -1, which matches no real Sector number.
int16_t SectorOf(int16_t sidedef) {
    return sidedef >= 0 && sidedef < level.sidedefCount ? level.sidedefs[sidedef].sector : -1;
}

} // namespace

TEST_F(Freedoom, ZoomOnMap01KeepsThePointUnderThePointer) {
    StartOnFreedoom(1);
    ASSERT_FLOAT_EQ(view.viewScale, 0.125f);
    Mouse(150, 380);
    // The map point is taken once, before the first zoom, so rounding that crept in from step to
    // step would show as a drift from it.
    const int16_t x = ToMapX(view.pointerX), y = ToMapY(view.pointerY);
    int warnings = 0;
    // Starting from 1/8, six steps reach 1/2 and three more reach 4, so 9 of the 11 presses zoom
    // and the last two must warn.
    for (int i = 0; i < 11; i++) { // 1/7 .. 1/2, 1, 2, 4, and two refusals
        // The tones are cleared before each press, so a warning is counted for the press that
        // caused it and not again for later ones.
        ClearSpeakerToneRecords();
        Type('+');
        warnings += Tones().find(kWarn) != std::string::npos;
        EXPECT_EQ(ToMapX(view.pointerX), x) << "at scale " << view.viewScale;
        EXPECT_EQ(ToMapY(view.pointerY), y) << "at scale " << view.viewScale;
    }
    EXPECT_EQ(view.viewScale, 4.0f);
    EXPECT_EQ(warnings, 2);
    warnings = 0;
    // Two steps from 4 down to 1, then twenty from 1/2 to 1/21: 22 of the 24 presses zoom and two
    // are refused.
    for (int i = 0; i < 24; i++) { // 2, 1, 1/2 .. 1/21, and two refusals
        ClearSpeakerToneRecords();
        Type('-');
        warnings += Tones().find(kWarn) != std::string::npos;
        EXPECT_EQ(ToMapX(view.pointerX), x) << "at scale " << view.viewScale;
        EXPECT_EQ(ToMapY(view.pointerY), y) << "at scale " << view.viewScale;
    }
    EXPECT_FLOAT_EQ(view.viewScale, 1.0f / 21);
    EXPECT_EQ(warnings, 2);
    // The info bar names the scale.
    EXPECT_EQ(ReadScreenText(int16_t(639 - 176), int16_t(479 - 8), 11, 0), "Scale: 1/21");
}

TEST_F(Freedoom, PageKeysScrollMap01UntilTheCentreLeavesTheBounds) {
    StartOnFreedoom(1);
    // At scale 1/8 a pixel is 8 map units, so a page is half the screen: 239 * 8 = 1912 vertically
    // and 319 * 8 = 2552 horizontally.
    struct Case {
        uint16_t key;
        int dx, dy;
    } cases[] = {
        {KEY_PGUP, 0, 1912}, {KEY_PGDN, 0, -1912}, {KEY_HOME, -2552, 0}, {KEY_END, 2552, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        const int16_t startX = view.viewX, startY = view.viewY;
        int moves = 0;
        // The warning tone is the only regular way out. The limit of 20 makes a scroll that is
        // never refused fail instead of looping forever.
        for (;;) {
            const int16_t x = view.viewX, y = view.viewY;
            ClearSpeakerToneRecords();
            Press(c.key);
            if (Tones().find(kWarn) != std::string::npos) break;
            ASSERT_EQ(view.viewX - x, c.dx);
            ASSERT_EQ(view.viewY - y, c.dy);
            ASSERT_LT(++moves, 20);
        }
        // Refused only once the centre lies beyond the bound in that direction.
        if (c.dy > 0) {
            EXPECT_GE(view.viewY, level.maxY);
        }
        if (c.dy < 0) {
            EXPECT_LE(view.viewY, level.minY);
        }
        if (c.dx < 0) {
            EXPECT_LE(view.viewX, level.minX);
        }
        if (c.dx > 0) {
            EXPECT_GE(view.viewX, level.maxX);
        }
        EXPECT_GE(moves, 1);
        // Each key starts from the same centre, not from beyond the bound where the last one
        // stopped.
        view.viewX = startX, view.viewY = startY;
    }
}

TEST_F(Freedoom, EdgeScrollingOnMap01AndNoneWithScrollLock) {
    StartOnFreedoom(1);
    const int16_t x = view.viewX, y = view.viewY;
    // The lock goes on before the pointer reaches the corner, so x and y still hold as the
    // starting point for the unlocked half.
    SetScrollLock(true);
    Mouse(639, 0);
    Idle(3);
    EXPECT_EQ(view.viewX, x);
    EXPECT_EQ(view.viewY, y);
    SetScrollLock(false);
    Idle(1);
    // One pass scrolls 320 map units, 40 pixels at scale 1/8, on both axes, as the pointer is at
    // the right and top edges. Map y grows upwards, so the top edge raises viewY.
    EXPECT_EQ(view.viewX, x + 320);
    EXPECT_EQ(view.viewY, y + 320);
}

TEST_F(Freedoom, TabCarriesSelectionsAcrossTheModesOfMap01) {
    StartOnFreedoom(1);
    Type('s');
    const int16_t sector = 5;
    state.selection = ListOf({sector});
    Press(KEY_SHIFT_TAB, SHIFT_LEFT); // Sectors to LineDefs
    ASSERT_EQ(state.editMode, OT_LINEDEFS);
    const std::set<int16_t> linedefs = Set(state.selection);
    // Every LineDef is checked, so one marked wrongly fails just as one left out does.
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        const bool bounds =
            SectorOf(l.firstSideDef) == sector || SectorOf(l.secondSideDef) == sector;
        EXPECT_EQ(linedefs.count(n) == 1, bounds) << "LineDef " << n;
    }
    // With no LineDefs the checks below would pass without testing anything.
    ASSERT_FALSE(linedefs.empty());

    Press(KEY_SHIFT_TAB, SHIFT_LEFT); // LineDefs to Vertexes
    ASSERT_EQ(state.editMode, OT_VERTEXES);
    std::set<int16_t> ends;
    for (int16_t n : linedefs)
        ends.insert({level.linedefs[n].startVertex, level.linedefs[n].endVertex});
    EXPECT_EQ(Set(state.selection), ends);
    EXPECT_EQ(Entries(state.selection).size(), ends.size()) << "each Vertex once";

    // Two marked Vertexes may also be joined by a LineDef that does not bound the Sector, so the
    // result may be larger than the first set, but both ends of each LineDef must be marked.
    Press(KEY_TAB); // Vertexes to LineDefs: at least the LineDefs we had
    ASSERT_EQ(state.editMode, OT_LINEDEFS);
    const std::set<int16_t> back = Set(state.selection);
    EXPECT_TRUE(Includes(back, linedefs));
    for (int16_t n : back)
        EXPECT_TRUE(ends.count(level.linedefs[n].startVertex) &&
                    ends.count(level.linedefs[n].endVertex));

    // Those extra LineDefs are dropped so that the next step starts from the Sector's own
    // boundary. The old list is cleared before its pointer is overwritten.
    ClearSelection(&state.selection);
    state.selection = ListOf(std::vector<int16_t>(linedefs.begin(), linedefs.end()));
    Press(KEY_TAB); // LineDefs to Sectors: the Sector itself, and any it wholly encloses
    ASSERT_EQ(state.editMode, OT_SECTORS);
    EXPECT_TRUE(Set(state.selection).count(sector));

    Type('t');
    EXPECT_EQ(state.selection, nullptr);
    EXPECT_EQ(state.currentObject, 0);
}

TEST_F(Freedoom, GridLinesFollowTheGridKeysOnMap01) {
    StartOnFreedoom(1);
    Type('l');
    const int16_t blue = 1;
    // Rows 20 to 460 leave out the menu bar and the info bar, whose pixels are not grid lines.
    auto GridPixels = [&] { return CountPixels(0, 20, 639, 460, blue); };
    EXPECT_EQ(GridPixels(), 0);
    Type('g'); // 256
    const int coarse = GridPixels();
    EXPECT_GT(coarse, 1000);
    Type('g'); // 128: twice the lines
    // Crossings count once and map lines may cover the grid, so less than double is asked for:
    // 1200 pixels before must become more than 1800.
    EXPECT_GT(GridPixels(), coarse * 3 / 2);
    Type('h');
    EXPECT_EQ(GridPixels(), 0) << "hidden";
    Type('h');
    // More pixels than at 256 shows that hiding kept the step of 128.
    EXPECT_GT(GridPixels(), coarse);
    Type('H', SHIFT_LEFT);
    EXPECT_EQ(state.gridStep, 0);
    EXPECT_EQ(GridPixels(), 0);
}

TEST_F(Freedoom, NextPreviousAndJumpOnMap12) {
    StartOnFreedoom(12);
    // Shift held all along keeps the pointer from picking what lies under it.
    Type('V', SHIFT_LEFT);
    ASSERT_EQ(state.currentObject, 0);
    // Both ends wrap: previous from object 0 gives the last Vertex, and next from there gives 0
    // again.
    Type('P', SHIFT_LEFT);
    EXPECT_EQ(state.currentObject, level.vertexCount - 1);
    Type('N', SHIFT_LEFT);
    EXPECT_EQ(state.currentObject, 0);
    Type('>', SHIFT_LEFT);
    EXPECT_EQ(state.currentObject, 1);
    // "J" asks for the number: Esc keeps the current object, a number jumps to its object.
    PushKey(CharKeyCode('J'), SHIFT_LEFT);
    // The answer is queued before Run, since the prompt reads its keys from the same queue.
    PushKey(KEY_ESC, SHIFT_LEFT);
    Run();
    EXPECT_EQ(state.currentObject, 1);
    const int16_t last = int16_t(level.vertexCount - 1);
    PushKey(CharKeyCode('#'), SHIFT_LEFT);
    PushText(std::to_string(last).c_str());
    PushKey(KEY_ENTER, SHIFT_LEFT);
    Run();
    EXPECT_EQ(state.currentObject, last);
    EXPECT_EQ(state.markedObject, last);
    EXPECT_EQ(ToMapX(view.pointerX), level.vertexes[last].x);
    EXPECT_EQ(ToMapY(view.pointerY), level.vertexes[last].y);
    // Jumping changes nothing in the level, so Esc leaves at once without the question about
    // unsaved changes.
    EXPECT_FALSE(Press(KEY_ESC));
}

// The pick box at a jumped-to Sector's place may hold a neighbour (the view is centred on the
// Sector at another scale): the Sector jumped to stays current while the pointer rests there.
TEST_F(Freedoom, JumpedToSectorStaysCurrentUntilThePointerMoves) {
    StartOnFreedoom(1);
    Type('S');
    for (int16_t n = 0; n < level.sectorCount; n++) {
        SCOPED_TRACE("J " + std::to_string(n));
        PushKey(CharKeyCode('J'));
        PushText(std::to_string(n).c_str());
        PushKey(KEY_ENTER);
        Run();
        // The extra passes give the loop a chance to pick again under the resting pointer, which
        // must not replace Sector n.
        Idle(2);
        EXPECT_EQ(state.currentObject, n);
    }
}
