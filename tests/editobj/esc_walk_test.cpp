// Every menu chain of every mode, left with Esc at each level: the level stays byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editobj/properties.h"
#include "level/level.h"
#include "menu_session.h"
#include "platform/input.h"
#include "platform/speaker.h"

namespace {

using EscapeAnywhere = PropertyMenus;

// One mode's share of the walk: the objects to select and the key strings to try on them. A path
// leaves out the closing Esc, which the test adds, so "" means Esc in the very first menu and "1 a
// 55" means Esc with a number half typed.
struct Chain {
    ObjectType mode;
    std::vector<int16_t> selection;
    std::vector<std::string> paths; // the keys that open each menu or box of the chain
};

// TwoRooms with three Things; LineDef 2 is two-sided, LineDef 0 one-sided.
FixtureLevel WalkLevel() {
    FixtureLevel f = TwoRooms();
    f.AddThing(100, 50, 1).AddThing(20, 20, 3001).AddThing(60, 100, 9);
    return f;
}

// Past item 9 the menus go on with letters, a for 10 up to h for 17, so "6 h 4" picks item 17 and
// types a 4. A path must stop short of a final choice or enter, or the level would change and the
// walk fail.
std::vector<Chain> AllChains() {
    std::vector<std::string> things = {"",    "1",     "1 a", "1 a 55", "2", "3",
                                       "3 a", "3 a 3", "4",   "4 99",   "5", "5 -"};
    for (char k = '1'; k <= '9'; k++)
        things.push_back(std::string("1 ") + k);
    std::vector<std::string> linedefs = {"",    "1",     "1 1",     "1 1 a", "1 1 a 5",
                                         "1 2", "1 2 9", "1 2 9 9", "1 3",   "1 3 7"};
    for (char k = '2'; k <= '8'; k++)
        linedefs.push_back(std::string("1 2 ") + k);
    for (char k = '4'; k <= '7'; k++) {
        linedefs.push_back(std::string("1 ") + k);
        linedefs.push_back(std::string("1 ") + k + " 1");
    }
    for (const char* side : {"2", "3"}) {
        linedefs.push_back(side);
        for (char k = '1'; k <= '6'; k++) {
            linedefs.push_back(std::string(side) + " " + k);
            linedefs.push_back(std::string(side) + " " + k + " 1");
        }
    }
    std::vector<std::string> sectors = {"", "6", "6 h", "6 h 4"};
    for (char k = '1'; k <= '7'; k++) {
        sectors.push_back(std::string(1, k));
        if (k != '6') sectors.push_back(std::string(1, k) + " 1"); // "6 1" chooses type 0
    }
    // LineDef 2 leads its selection so that key 3 edits a 2nd SideDef; with the one-sided LineDef
    // 0 in front the same key would add one.
    return {
        {OT_THINGS, {0, 1, 2}, things},
        {OT_VERTEXES, {2, 3}, {"", "1", "1 -5", "2", "2 7"}},
        {OT_LINEDEFS, {2, 0}, linedefs},
        {OT_SECTORS, {1, 0}, sectors},
    };
}

} // namespace

TEST_F(EscapeAnywhere, EscAtEveryLevelOfEveryChainChangesNothing) {
    int walked = 0;
    for (const Chain& chain : AllChains())
        for (const std::string& path : chain.paths)
            for (int16_t flags : {0, 1}) { // the change flags stay as they were, set or not
                SCOPED_TRACE("mode " + std::to_string(chain.mode) + ", keys \"" + path +
                             " esc\", flags " + std::to_string(flags));
                SetUpLevel(WalkLevel());
                // Set before the snapshot is taken: starting from 0 shows a flag wrongly raised,
                // starting from 1 a flag wrongly cleared.
                level.levelChanged = level.geometryChanged = flags;
                const std::string before = LevelSnapshot();
                ClearSpeakerToneRecords();
                Edit(chain.mode, chain.selection, path + " esc");
                EXPECT_EQ(LevelSnapshot(), before);
                // Only Esc in "Select Class" sounds the tone.
                EXPECT_EQ(WarnTones(), chain.mode == OT_THINGS && path == "1" ? 1 : 0);
                walked++;
            }
    // Guards against lists emptied by mistake: they hold 21, 5, 51 and 17 paths, 94 in all, and
    // the two flag values make 188 walks.
    EXPECT_GT(walked, 150);
}

TEST_F(EscapeAnywhere, TheRightButtonCancelsAMenuLikeEsc) {
    SetUpLevel(WalkLevel());
    const std::string before = LevelSnapshot();
    // Queued ahead of Edit, which adds no keys here, so the click follows the keys that open the
    // type menu.
    Type("1 2");
    PushMouse(600, 400, MOUSE_RIGHT); // a right click: the menu takes its release too
    PushMouse(600, 400, 0);
    Edit(OT_LINEDEFS, {0}, "");
    EXPECT_EQ(LevelSnapshot(), before);
}

TEST_F(EscapeAnywhere, OtherModesAndEmptySelectionsOpenNothing) {
    SetUpLevel(WalkLevel());
    const std::string before = LevelSnapshot();
    const ObjectType others[] = {OT_SIDEDEFS, OT_SEGS, OT_NODES, OT_REJECT, 0};
    for (ObjectType mode : others)
        EditProperties(0, 30, mode, nullptr);
    // A filled selection this time, so the mode alone has to keep the menus shut.
    SelectionList list = nullptr;
    SelectObject(&list, 0);
    for (ObjectType mode : {OT_SIDEDEFS, OT_SEGS, OT_SSECTORS, OT_BLOCKMAP})
        EditProperties(0, 30, mode, list);
    ClearSelection(&list);
    for (ObjectType mode : {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS})
        EditProperties(0, 30, mode, nullptr);
    EXPECT_EQ(LevelSnapshot(), before);
    EXPECT_EQ(PendingInputEvents(), 0);
}
