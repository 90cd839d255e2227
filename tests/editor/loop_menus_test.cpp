// The editor's pull-down menus, the not-yet box, Esc with unsaved changes, the save's questions
// and the help screen.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/settings.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/editor.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "save/autosave.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"

namespace {

constexpr int16_t BLACK = 0, DARK_GREY = 8, RED = 4, WHITE = 15, YELLOW = 14, LIGHT_CYAN = 11;
constexpr int16_t kItemsTop = 19 + 8; // menus open at y = 19 and have no title

FixtureLevel Rooms() {
    FixtureLevel level = TwoRooms();
    level.AddThing(100, 100).AddThing(164, 164);
    return level;
}

struct Item {
    const char* text;
    int16_t hotPos; // -1: unavailable
};

struct MenuCase {
    const char* name;
    uint16_t altKey;
    int16_t clickX; // on its title in the menu bar
    int16_t x;      // where the menu is drawn
    std::vector<Item> items;
};

// The item as the menu paints it: unavailable ones dark grey, the highlighted one white, the
// others black with the hot-key letter repainted in white.
std::string ItemProblem(int16_t menuX, int16_t i, const Item& item, int16_t highlighted = 0) {
    const std::string text = item.text;
    const int16_t y = int16_t(kItemsTop + 10 * i);
    const int16_t colour = item.hotPos < 1 ? DARK_GREY : i == highlighted ? WHITE : BLACK;
    std::string expected = text;
    if (colour == BLACK) expected[item.hotPos - 1] = ' ';
    const std::string shown = ReadScreenText(int16_t(menuX + 10), y, text.size(), colour);
    if (shown == expected) return "";
    return "item " + std::to_string(i) + ": \"" + shown + "\" instead of \"" + expected + "\"";
}

const std::vector<MenuCase>& Menus() {
    static const std::vector<MenuCase> menus = {
        {"File",
         0x2100,
         30,
         18,
         {{"Save         F2", 1},
          {"Save As MAPx F3", 6},
          {"Print          ", -1},
          {"Quit          Q", 1},
          {"Test play    F6", 1}}},
        {"Edit",
         0x1200,
         80,
         66,
         {{"Copy object(s)      O", 1},
          {"Add object        Ins", 1},
          {"Delete object(s)  Del", 1},
          {"Preferences        F5", 1},
          {"Undo           Ctrl+Z", -1}, // grey: nothing to undo or redo yet
          {"Redo           Ctrl+Y", -1}}},
        {"Search",
         0x1F00,
         130,
         114,
         {{"Find/Change       F4", -1},
          {"Repeat last find    ", -1},
          {"Next object        N", 1},
          {"Prev object        P", 1},
          {"Jump to object...  J", 1}}},
        {"Modes",
         0x3200,
         190,
         178,
         {{"\xFB Things              T", 3},
          {"  Linedefs+Sidedefs   L", 3},
          {"  Vertexes            V", 3},
          {"  Sectors             S", 3},
          {"  Next mode         Tab", 3},
          {"  Last mode   Shift+Tab", 3}}},
        {"Help",
         0x2300,
         620,
         639 - 8 * 22 - 19, // asked for at the right edge, moved left until it fits
         {{"  Keyboard & mouse  F1", 3},
          {"\xFB Info bar           I", 3},
          {"  About MAV II...     ", -1}}},
    };
    return menus;
}

class EditorMenus : public EditorSession {
  protected:
    // One pass: whatever dialog it opened is still on the screen afterwards.
    void PassOnce() { left = !EditorPass(&state); }
};

} // namespace

TEST_F(EditorMenus, EachMenuOpensByItsAltKeyAndByAClickOnItsTitle) {
    for (const MenuCase& menu : Menus()) {
        for (bool click : {false, true}) {
            SCOPED_TRACE(std::string(menu.name) + (click ? " by a click" : " by its Alt key"));
            TearDown();
            SetUp();
            Start(Rooms());
            if (click) {
                // Held a moment and released over the menu bar: the menu stays open until Esc.
                PushMouse(menu.clickX, 5, MOUSE_LEFT);
                PushMouse(menu.clickX, 6, MOUSE_LEFT);
                PushMouse(menu.clickX, 6, 0);
            } else {
                PushKey(menu.altKey, SHIFT_ALT);
            }
            PushKey(KEY_ESC);
            PassOnce();
            // Opened by a click, the pointer is above the items: none is highlighted.
            for (int16_t i = 0; i < int16_t(menu.items.size()); i++)
                EXPECT_EQ(ItemProblem(menu.x, i, menu.items[i], click ? -1 : 0), "");
            EXPECT_EQ(Tones(), "") << "closing a menu without a choice is no refusal";
            EXPECT_EQ(state.repaint, 1);
            EXPECT_TRUE(Run());
        }
    }
}

TEST_F(EditorMenus, CheckMarksFollowTheModeAndTheInfoBar) {
    Start(Rooms());
    Type('s');
    settings.infobar = 0;
    PushKey(0x3200, SHIFT_ALT);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ItemProblem(178, 0, {"  Things              T", 3}), "");
    EXPECT_EQ(ItemProblem(178, 3, {"\xFB Sectors             S", 3}), "");
    Run();
    PushKey(0x2300, SHIFT_ALT);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ItemProblem(444, 1, {"  Info bar           I", 3}), "");
}

TEST_F(EditorMenus, VertexesModeHasNoPreferencesItem) {
    Start(Rooms());
    Type('v');
    PushKey(0x1200, SHIFT_ALT);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ItemProblem(66, 2, {"Delete object(s)  Del", 1}), "");
    EXPECT_NE(ReadScreenText(76, kItemsTop + 30, 11, BLACK), "Preferences");
}

TEST_F(EditorMenus, ChosenItemsAreCarriedOutAsTheirKeys) {
    struct Case {
        const char* what;
        uint16_t altKey;
        char hotKey;
        ObjectType mode;
        int16_t infobar;
        int16_t current;
    } cases[] = {
        {"Modes/Sectors", 0x3200, 's', OT_SECTORS, 1, 0},
        {"Modes/Next mode", 0x3200, 'n', OT_VERTEXES, 1, 0},
        {"Modes/Linedefs, the first L", 0x3200, 'l', OT_LINEDEFS, 1, 2}, // under the pointer
        {"Help/Info bar", 0x2300, 'i', OT_THINGS, 0, -1},
        {"Search/Next object", 0x1F00, 'n', OT_THINGS, 1, 0},
        {"Search/Prev object", 0x1F00, 'p', OT_THINGS, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start(Rooms());
        PushKey(c.altKey, SHIFT_ALT);
        PushKey(CharKeyCode(c.hotKey));
        EXPECT_TRUE(Run());
        EXPECT_EQ(state.editMode, c.mode);
        EXPECT_EQ(settings.infobar, c.infobar);
        EXPECT_EQ(state.currentObject, c.current);
    }
}

TEST_F(EditorMenus, AnItemChosenWithTheMouseIsCarriedOut) {
    Start(Rooms());
    // Pressed on "File", dragged down to "Quit" (the fourth item) and released there.
    const int16_t quitY = int16_t(kItemsTop + 30 + 3);
    PushMouse(30, 5, MOUSE_LEFT);
    PushMouse(40, quitY, MOUSE_LEFT);
    PushMouse(40, quitY, 0);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y goes on
    EXPECT_FALSE(Run()) << "Quit with nothing to save leaves";
}

TEST_F(EditorMenus, UnavailableItemsShowTheNotYetBoxAndWarn) {
    struct Case {
        const char* what;
        uint16_t altKey;
        char hotKey;
    } cases[] = {{"File/Print", 0x2100, 'p'},
                 {"Search/Find/Change", 0x1F00, 'f'},
                 {"Search/Repeat last find", 0x1F00, 'r'},
                 {"Help/About", 0x2300, 'a'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start(Rooms());
        PushKey(c.altKey, SHIFT_ALT);
        PushKey(CharKeyCode(c.hotKey));
        PushKey(KEY_SPACE); // for the box
        PassOnce();
        EXPECT_EQ(ReadScreenText(150, 230, 40, RED), "This function is not implemented... Yet!");
        EXPECT_EQ(ReadScreenText(150, 245, 40, YELLOW), "Press any key to return to the editor...");
        EXPECT_EQ(Tones(), std::string(kWarn) + " " + kWarn) << "the box's and the loop's";
        EXPECT_EQ(moveStep, 20) << "the box took the key";
        EXPECT_TRUE(Run());
    }
}

TEST_F(EditorMenus, TheCheckMenuOpensCentredWithItsTitleOrUnderItsMenuTitle) {
    // F10: centred, titled; Alt+C (or a click on "Check"): at (354, 19), moved left to fit,
    // untitled. The first item is highlighted.
    Start(Rooms());
    PushKey(KEY_F10);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ReadScreenText(179, 198, 23, YELLOW), "Check level consistency");
    EXPECT_EQ(ReadScreenText(211, 214, 17, WHITE), "Number of objects");
    EXPECT_TRUE(Run());
    PushKey(0x2E00, SHIFT_ALT);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ReadScreenText(380, 27, 17, WHITE), "Number of objects");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Tones(), "") << "Esc runs nothing";
}

TEST_F(EditorMenus, CommandsOnTheCurrentObjectNeedOne) {
    for (uint16_t key : {CharKeyCode('o'), KEY_DEL, KEY_ENTER}) {
        TearDown();
        SetUp();
        Start(Rooms());
        ASSERT_EQ(state.currentObject, -1);
        EXPECT_TRUE(Press(key)); // no box: it would wait for a key that never comes
        EXPECT_EQ(Tones(), kWarn) << "key " << key;
    }
}

// A mouse button with Alt held is no Alt key with a menu: the warning tone, and the Esc queued
// after it is left for the editor instead of closing a menu.
TEST_F(EditorMenus, AltWithAMouseButtonOnTheMapOpensNoMenu) {
    for (int16_t buttons : {MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT}) {
        SCOPED_TRACE("buttons " + std::to_string(buttons));
        TearDown();
        SetUp();
        Start(Rooms());
        const int16_t x = ToScreenX(100), y = ToScreenY(100); // Thing 0, well below the menu bar
        ASSERT_TRUE(Mouse(x, y));
        ASSERT_EQ(state.currentObject, 0);
        ClearSpeakerToneRecords();
        PushMouse(x, y, buttons, SHIFT_ALT);
        PushKey(KEY_ESC);
        PassOnce();
        EXPECT_EQ(Tones(), kWarn);
        EXPECT_EQ(PendingInputEvents(), 1) << "a menu took the Esc";
        EXPECT_EQ(state.selection, nullptr) << "nor was the object marked";
        EXPECT_FALSE(left);
    }
}

TEST_F(EditorMenus, EscWithUnsavedChangesAsksFirst) {
    Start(Rooms());
    level.levelChanged = 1;
    state.selection = ListOf({0});
    PushKey(KEY_ESC);
    PushKey(CharKeyCode('n'));
    PassOnce();
    // One line and the row of answer buttons: 43 + 22 pixels high.
    EXPECT_EQ(ReadScreenText(int16_t((639 - 8 * 54 - 22) / 2 + 10), int16_t((479 - 65) / 2 + 8), 54,
                             WHITE),
              "You have unsaved changes.  Do you really want to quit?");
    EXPECT_FALSE(left);
    EXPECT_EQ(state.repaint, 1);
    EXPECT_EQ(state.selection, nullptr) << "the selection goes before the question";
    EXPECT_TRUE(Run());
    PushKey(KEY_ESC);
    PushKey(CharKeyCode('y'));
    EXPECT_FALSE(Run()) << "confirmed: left without saving";
    EXPECT_EQ(level.levelChanged, 1);
}

TEST_F(EditorMenus, HelpScreenShowsTheKeysAndTheMouseButtonsOfTheSetting) {
    struct Case {
        int16_t swap;
        ObjectType mode;
        const char* left;
        const char* middle;
        const char* dLine;
    } cases[] = {
        {0, OT_THINGS, "Left  - Mark/unmark the current object",
         "Middle- Edit the current/selected object(s)", "D     - Toggle drag mode"},
        {1, OT_SECTORS, "Left  - Edit the current/selected object(s)",
         "Middle- Mark/unmark the current object.", "C     - Clear all marks and redraw map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("swapbuttons " + std::to_string(c.swap));
        TearDown();
        SetUp();
        settings.swapbuttons = c.swap;
        Start(Rooms());
        state.editMode = c.mode;
        state.gridStep = 64;
        PushKey(KEY_F1);
        PushKey(KEY_SPACE);
        PassOnce();
        const int16_t x = 147, y0 = 50;
        EXPECT_EQ(ReadScreenText(237, y0 + 20, 18, LIGHT_CYAN), "Map And WAD Editor");
        const std::string title = c.mode == OT_THINGS ? "- Things Editor -" : "- Sectors Editor -";
        const int16_t titleX = int16_t(269 - 4 * (title.size() - 11));
        EXPECT_EQ(ReadScreenText(titleX, y0 + 32, title.size(), LIGHT_CYAN), title);
        struct Line {
            int16_t y;
            std::string text;
        } lines[] = {
            {y0 + 60, "Use the mouse or the cursor keys to move"},
            {y0 + 100, "Other useful keys are:"},
            {y0 + 115, "Q     - Quit, saving changes"},
            {y0 + 155, "+/-   - Change the map scale (current: 8)"},
            {y0 + 165, "G     - Change the grid scale (cur.: 64)"},
            {y0 + 215, c.dLine},
            {y0 + 245, "Enter - Edit the current/selected object(s)"},
            {y0 + 265, "Mouse buttons:"},
            {y0 + 280, c.left},
            {y0 + 290, c.middle},
            {y0 + 300, "Right - Drag the current/selected object(s)"},
            {y0 + 310, "F6    - Play the level in the game"},
            {y0 + 320, "More in README.md and in man mav2"},
        };
        for (const Line& line : lines)
            EXPECT_EQ(ReadScreenText(x, line.y, line.text.size(), BLACK), line.text);
        EXPECT_EQ(ReadScreenText(x, y0 + 340, 40, YELLOW),
                  "Press any key to return to the editor...");
        EXPECT_EQ(moveStep, 20) << "the help screen took the key";
        EXPECT_EQ(state.repaint, 1);
        EXPECT_EQ(MouseCounter(), 0) << "the pointer is shown again";
        EXPECT_TRUE(Run());
    }
}

TEST_F(EditorMenus, AClickOutsideAnOpenMenuClosesItAndChangesNothing) {
    const struct {
        const char* what;
        uint16_t altKey;
        int16_t buttons;
    } cases[] = {
        {"File menu, left click on the map", 0x2100, MOUSE_LEFT},
        {"Modes menu, left click on the map", 0x3200, MOUSE_LEFT},
        {"Modes menu, right click", 0x3200, MOUSE_RIGHT},
        {"Edit menu, middle and left click", 0x1200, MOUSE_LEFT | MOUSE_MIDDLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start(Rooms());
        Type('l');
        PushKey(c.altKey, SHIFT_ALT);
        PushMouse(320, 240, c.buttons); // over LineDefs of the rooms
        PushMouse(320, 240, 0);
        EXPECT_TRUE(Run());
        EXPECT_EQ(state.editMode, OT_LINEDEFS);
        EXPECT_EQ(state.selection, nullptr) << "nothing marked";
        EXPECT_EQ(state.dragging, 0);
        EXPECT_EQ(Tones().find(kWarn), std::string::npos) << Tones();
        EXPECT_EQ(Tones().find("440/"), std::string::npos) << "no marking tone: " << Tones();
        EXPECT_EQ(PendingInputEvents(), 0);
    }
}

TEST_F(EditorMenus, AClickOnATitleThenAClickOnAnItem) {
    Start(Rooms());
    const int16_t linedefsY = int16_t(kItemsTop + 10 + 3);
    PushMouse(200, 5, MOUSE_LEFT); // "Modes"
    PushMouse(200, 5, 0);
    PushMouse(200, linedefsY, MOUSE_LEFT);
    PushMouse(200, linedefsY, 0);
    EXPECT_TRUE(Run());
    EXPECT_EQ(state.editMode, OT_LINEDEFS);
    EXPECT_EQ(state.selection, nullptr) << "the click that chose is not a mark";
    EXPECT_EQ(Tones().find(kWarn), std::string::npos) << Tones();
}

TEST_F(EditorMenus, AddObjectChosenWithTheMouseInsertsWhereThePointerWasOnTheMap) {
    const struct {
        const char* how;
        bool titleClick; // a click on "Edit", then one on the item; else pressed, dragged, released
    } cases[] = {{"a click on the title, a click on the item", true},
                 {"pressed on the title, released on the item", false}};
    const int16_t addY = int16_t(kItemsTop + 10 + 3); // "Add object", the second item
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TearDown();
        SetUp();
        Start(Rooms());
        ASSERT_TRUE(Mouse(400, 300)); // over the map, where the Thing should go
        const int16_t wantX = ToMapX(400), wantY = ToMapY(300);
        const size_t before = size_t(level.thingCount);
        PushMouse(70, 5, MOUSE_LEFT); // "Edit"
        if (c.titleClick) {
            PushMouse(70, 5, 0);
            PushMouse(80, addY, MOUSE_LEFT);
        } else {
            PushMouse(80, addY, MOUSE_LEFT);
        }
        PushMouse(80, addY, 0);
        EXPECT_TRUE(Run());
        ASSERT_EQ(size_t(level.thingCount), before + 1);
        EXPECT_EQ(level.things[before].x, wantX);
        EXPECT_EQ(level.things[before].y, wantY);
    }
}

TEST_F(EditorMenus, UndoAndRedoItemsFollowTheHistory) {
    Start(Rooms());
    const int16_t things = level.thingCount;
    ASSERT_TRUE(Mouse(400, 300));
    ASSERT_TRUE(Press(KEY_INS));
    ASSERT_EQ(level.thingCount, things + 1);
    const Item undo = {"Undo           Ctrl+Z", 1}, redo = {"Redo           Ctrl+Y", 1};
    const Item greyUndo = {undo.text, -1}, greyRedo = {redo.text, -1};
    PushKey(0x1200, SHIFT_ALT);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ItemProblem(66, 4, undo), "") << "something to undo";
    EXPECT_EQ(ItemProblem(66, 5, greyRedo), "");
    Run();
    // A click on "Edit", a click on "Undo".
    const int16_t undoY = int16_t(kItemsTop + 40 + 3);
    PushMouse(70, 5, MOUSE_LEFT);
    PushMouse(70, 5, 0);
    PushMouse(80, undoY, MOUSE_LEFT);
    PushMouse(80, undoY, 0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(level.thingCount, things) << "undone";
    PushKey(0x1200, SHIFT_ALT);
    PushKey(KEY_ESC);
    PassOnce();
    EXPECT_EQ(ItemProblem(66, 4, greyUndo), "");
    EXPECT_EQ(ItemProblem(66, 5, redo), "") << "something to redo";
    Run();
    ClearSpeakerToneRecords();
    PushKey(0x1200, SHIFT_ALT);
    PushText("u"); // the grey item chosen all the same: refused, as Ctrl+Z is then
    ASSERT_TRUE(Run());
    EXPECT_EQ(level.thingCount, things);
    EXPECT_EQ(Tones(), kWarn);
    PushKey(0x1200, SHIFT_ALT);
    PushText("r");
    ASSERT_TRUE(Run());
    EXPECT_EQ(level.thingCount, things + 1) << "redone";
}

// The level of Rooms with every start a save asks for, so that Ctrl+S goes straight to the name.
FixtureLevel RoomsWithStarts() {
    FixtureLevel level = Rooms();
    for (int16_t type : {1, 2, 3, 4, 11, 11, 11, 11})
        level.AddThing(int16_t(80 + 8 * type), 64, type);
    return level;
}

TEST_F(EditorMenus, CtrlSSavesAsF2DoesAndTheInfoBarSaysWhere) {
    Start(RoomsWithStarts());
    ASSERT_TRUE(Mouse(400, 300));
    ASSERT_TRUE(Press(KEY_INS));
    const std::string path = MakeTempDir() + "/DESK.WAD";
    PushKey(KEY_CTRL_S);
    PushText(path.c_str());
    PushKey(KEY_ENTER);
    ASSERT_TRUE(Run());
    EXPECT_EQ(level.levelChanged, 0) << "saved";
    EXPECT_GT(ReadFileBytes(path).size(), 12u);
    const int16_t barY = int16_t(graphics.screenMaxY - 8);
    EXPECT_TRUE(TextShown(5, barY, "Saved MAP01 to DESK.WAD", BLACK))
        << ReadScreenText(5, barY, 30, BLACK);
    // A few seconds later the bar names the mode and the level again.
    ShowInfoBarNotice("Saved MAP01 to DESK.WAD", 0);
    Idle(2);
    EXPECT_TRUE(TextShown(5, barY, "Editing Things on", BLACK))
        << ReadScreenText(5, barY, 30, BLACK);
}

// An edit left unsaved: once the autosave interval (1 s here) has gone by, the autosave is
// written while the editor idles and the info bar says so.
TEST_F(EditorMenus, TheInfoBarSaysAutosavedWhenTheAutosaveIsWritten) {
    const std::string folder = MakeTempDir() + "/autosaves";
    settings.autosavedir = strdup(folder.c_str());
    settings.autosaveseconds = 1;
    Start(RoomsWithStarts());
    StartAutosaves();
    ASSERT_TRUE(Mouse(400, 300));
    ASSERT_TRUE(Press(KEY_INS));
    ASSERT_TRUE(Idle(1)); // the wait starts
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(Idle(1)); // due: the level is copied and written on its own thread
    WaitForAutosave();
    ASSERT_TRUE(Idle(2)); // told, and painted
    FinishAutosaves();
    const int16_t barY = int16_t(graphics.screenMaxY - 8);
    EXPECT_TRUE(TextShown(5, barY, "Autosaved", BLACK)) << ReadScreenText(5, barY, 30, BLACK);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_NE(level.levelChanged, 0) << "the level itself is still unsaved";
}

namespace {

// The line of a centred two-line question box with its answer buttons, read back.
std::string QuestionLine(int line, const std::string& line1, const std::string& line2) {
    const size_t width = std::max({line1.size(), line2.size(), size_t(46)}); // 46: its prompt
    const int16_t x = int16_t((639 - 8 * int(width) - 22) / 2 + 10);
    const int16_t y = int16_t((479 - 53 - 22) / 2 + 8 + 10 * (line - 1)); // 22: the buttons
    return ReadScreenText(x, y, line == 1 ? line1.size() : line2.size(), WHITE);
}

} // namespace

// A Thing of a type the game does not know stops the game at the level's start: the save asks
// first, naming it by number, after the question about a missing player 1 start; any key but Y
// keeps the level unsaved.
TEST_F(EditorMenus, SavingAThingOfATypeTheGameDoesNotKnowAsksFirst) {
    const std::string types1 = "Warning: Thing #10 is of type 90, unknown to DOOM II.";
    const std::string types2 =
        "DOOM stops when it starts this level.  Do you really want to save it?";
    const std::string starts1 = "Warning: there is no player 1 starting point!  DOOM will crash if";
    const std::string starts2 = "you play with this level.  Do you really want to save it?";
    const struct {
        bool player1;
        const char* answers;
        bool saved;
        bool typesAsked; // else the last question was the player 1 start's
    } cases[] = {
        {true, "n", false, true},   {true, "y", true, true},   {false, "n", false, false},
        {false, "yn", false, true}, {false, "yy", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.player1 ? "player 1 start, " : "no player 1 start, ") +
                     c.answers);
        TearDown();
        SetUp();
        FixtureLevel fixture = RoomsWithStarts();
        if (!c.player1)
            for (Thing& t : fixture.things)
                if (t.type == 1) t.type = 2;
        fixture.AddThing(240, 64, 90);
        Start(fixture);
        level.levelChanged = 1;
        const std::string path = MakeTempDir() + "/ODD.WAD";
        ClearSpeakerToneRecords();
        PushKey(KEY_F2);
        PushText(c.answers);
        if (c.saved) {
            PushText(path.c_str());
            PushKey(KEY_ENTER);
        }
        testing::internal::CaptureStdout(); // the node builder's progress
        PassOnce();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(PendingInputEvents(), 0);
        const bool twoQuestions = !c.player1 && c.answers[0] == 'y';
        EXPECT_EQ(Tones(), twoQuestions ? std::string(kWarn) + " " + kWarn : kWarn);
        // The last question stays on the screen until the map is painted again; a save paints
        // its own boxes over it.
        if (!c.saved && c.typesAsked) {
            EXPECT_EQ(QuestionLine(1, types1, types2), types1);
            EXPECT_EQ(QuestionLine(2, types1, types2), types2);
        } else if (!c.saved) {
            EXPECT_EQ(QuestionLine(1, starts1, starts2), starts1);
            EXPECT_EQ(QuestionLine(2, starts1, starts2), starts2);
        }
        EXPECT_EQ(level.levelChanged, c.saved ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(path), c.saved);
    }
}

TEST_F(EditorMenus, ACheckThatFindsNothingSaysSo) {
    const char* const checks[] = {"2", "3", "4"}; // closed Sectors, references, textures
    for (const char* check : checks) {
        SCOPED_TRACE(check);
        TearDown();
        SetUp();
        Start(RoomsWithStarts());
        PushKey(KEY_F10);
        PushText(check);
        PushKey(KEY_ESC); // for the box, if it is there
        PassOnce();
        EXPECT_EQ(PendingInputEvents(), 0) << "a box took the key";
        // A notice of one line, 30 characters wide, centred: its line at (198, 226).
        EXPECT_TRUE(TextShown(198, 226, "No problems found", WHITE));
        Run();
    }
}

TEST_F(EditorMenus, AnOpenMenuGivesWayToTheTitleThePointerMovesToAndToLeftAndRight) {
    const std::vector<MenuCase>& menus = Menus(); // File, Edit, Search, Modes, Help
    const struct {
        const char* how;
        std::vector<uint16_t> keys; // after Alt+F; 0: the pointer moves over the Edit title
        bool click;                 // File opened by a click on its title instead
        size_t shown;               // the menu open at the end, in Menus()
    } cases[] = {
        {"a click on File, the pointer over Edit", {0}, true, 1},
        {"Alt+F, Right", {KEY_RIGHT}, false, 1},
        {"Alt+F, Right, Right, Right", {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, false, 3},
        {"Alt+F, Left: round to Help", {KEY_LEFT}, false, 4},
        {"Alt+F, Right, Left", {KEY_RIGHT, KEY_LEFT}, false, 0},
        {"Alt+F with the pointer resting on Edit", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TearDown();
        SetUp();
        Start(Rooms());
        ASSERT_TRUE(Mouse(80, 8)); // resting on the Edit title, no button
        if (c.click) {
            PushMouse(30, 5, MOUSE_LEFT);
            PushMouse(30, 5, 0);
        } else {
            PushKey(0x2100, SHIFT_ALT);
        }
        for (uint16_t key : c.keys)
            if (key)
                PushKey(key);
            else
                PushMouse(85, 6, 0);
        PushKey(KEY_ESC);
        PassOnce();
        EXPECT_EQ(PendingInputEvents(), 0);
        const MenuCase& menu = menus[c.shown];
        SCOPED_TRACE(menu.name);
        // A menu opened by the pointer on its title highlights its first item, as by its key.
        for (int16_t i = 0; i < int16_t(menu.items.size()); i++)
            EXPECT_EQ(ItemProblem(menu.x, i, menu.items[i]), "");
        EXPECT_EQ(Tones().find(kWarn), std::string::npos) << Tones();
        EXPECT_TRUE(Run());
    }
}

TEST_F(EditorMenus, TheStartWarningIsAnsweredByItsButtons) {
    // Rooms has no start of player 2: a box of two lines of 72 characters with the buttons
    // "Back to the editor" (x 179-339) and "Save anyway" (355-459), y 255-271.
    Start(Rooms());
    ASSERT_TRUE(Mouse(400, 300));
    ASSERT_TRUE(Press(KEY_INS));
    PushKey(KEY_F2);
    PushText("y"); // back to the editor, as the box says
    PassOnce();
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_EQ(ReadScreenText(30, 210, 45, WHITE), "Warning: there is no player 2 starting point.");
    EXPECT_EQ(ReadScreenText(30, 240, 57, YELLOW),
              "Press Y to return to the editor, or any other key to save");
    EXPECT_EQ(ReadScreenText(187, 259, 18, BLACK), "Back to the editor");
    EXPECT_EQ(ReadScreenText(363, 259, 11, BLACK), "Save anyway");
    Run();

    PushKey(KEY_F2);
    PushMouse(250, 262, 0);
    PushMouse(250, 262, MOUSE_LEFT);
    PushMouse(250, 262, 0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(PendingInputEvents(), 0);
    EXPECT_EQ(level.levelChanged, 1) << "back in the editor, nothing saved";

    const std::string path = MakeTempDir() + "/ANYWAY.WAD";
    PushKey(KEY_F2);
    PushMouse(400, 262, 0);
    PushMouse(400, 262, MOUSE_LEFT);
    PushMouse(400, 262, 0);
    PushText(path.c_str()); // the file name question comes next
    PushKey(KEY_ENTER);
    ASSERT_TRUE(Run());
    EXPECT_EQ(level.levelChanged, 0) << "saved anyway";
    EXPECT_GT(ReadFileBytes(path).size(), 12u);
}
