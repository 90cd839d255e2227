// Menus: layout and highlight on the screen, the keys, the mouse, and the pull-down menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialog_screen.h"
#include "platform/input.h"
#include "platform/script.h"
#include "support/program.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Where the menus leave the pointer position they read.
int16_t pointerX = 0, pointerY = 0;

// Adds to the dialog screen two variables in which the menus leave the pointer position. They are
// handed over after the base has set up and withdrawn before it tears down. NextCase calls these
// overrides too, so every case of a table starts with both at 0.
class Menus : public DialogScreen {
  protected:
    void SetUp() override {
        DialogScreen::SetUp();
        pointerX = pointerY = 0;
        SetPointerPlaces(&pointerX, &pointerY);
    }
    void TearDown() override {
        SetPointerPlaces(nullptr, nullptr);
        DialogScreen::TearDown();
    }
};

// Twelve items go past the digits, so the numbering has to continue with A, B and C.
const char* const kTwelve[] = {"Item 1", "Item 2", "Item 3", "Item 4",  "Item 5",  "Item 6",
                               "Item 7", "Item 8", "Item 9", "Item 10", "Item 11", "Item 12"};

// Without arguments the menu is centred, which is what -1 asks for.
int16_t Twelve(int16_t x = -1, int16_t y = -1) {
    return RunMenu(x, y, "Numbered", 12, nullptr, kTwelve, nullptr);
}

// A hot-key menu whose second item's hot key is a digit, and whose third is unavailable.
const char* const kFileTexts[] = {"Save", "1 Level", "Print", "Quit"};
const char kFileKeys[] = {'S', '1', 'P', 'Q'};
// Goes in step with the texts and keys: the place of the hot key in its text, counted from 1, or
// -1 for an item that is unavailable.
const int16_t kFilePos[] = {1, 1, -1, 1};

int16_t FileMenu(int16_t x, int16_t y) {
    return RunMenu(x, y, nullptr, 4, kFileKeys, kFileTexts, kFilePos);
}

// The editor's kind of pull-down menu under a menu bar: box (10,20)-(61,62), items from y 28.
// The mouse as a menu finds it when it opens: read once with this state.
void Hold(int16_t x, int16_t y, int16_t buttons) {
    // Reading the event at once takes it out of the queue but leaves its buttons and place as the
    // mouse's current state, so the menu opens with the button already held.
    PushMouse(x, y, buttons);
    ReadMouse(nullptr, nullptr, nullptr);
}

// Each item is a text, its result key, its hot key and the hot key's place, and a null pointer
// ends the list. Results of 100, 200 and 300 cannot be mistaken for item numbers.
int16_t PullDown() {
    return PullDownMenu(10, 20, "Open", 100, 'O', 1, "Save", 200, 'S', 1, "Quit", 300, 'Q', 1,
                        nullptr);
}

} // namespace

TEST_F(Menus, NumberedMenuIsCentredWithTitleNumbersAndHighlight) {
    Type("down enter");
    EXPECT_EQ(Twelve(), 2);
    // w = 7 ("Item 10"; the title allows 8 - 2), e = 53: centred in 640x480.
    int x = (639 - 56 - 53) / 2, y = (479 - 120 - 28) / 2;
    EXPECT_EQ(BoxDiff(x, y, x + 56 + 53, y + 148), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, "Numbered", 14, 7), "");
    // The rows start at y + 24, 10 pixels apart; the number stands at x + 10 and the text 16
    // pixels further right.
    EXPECT_EQ(TextDiff(x + 26, y + 24, "- Item 1", 0, 7), "") << "black again after the move";
    EXPECT_EQ(TextDiff(x + 26, y + 34, "- Item 2", 15, 7), "") << "highlighted";
    EXPECT_EQ(TextDiff(x + 26, y + 44, "- Item 3", 0, 7), "");
    EXPECT_EQ(TextDiff(x + 10, y + 24, "1", 15, 7), "");
    EXPECT_EQ(TextDiff(x + 10, y + 104, "9", 15, 7), "");
    EXPECT_EQ(TextDiff(x + 10, y + 114, "A", 15, 7), "") << "item 10 is numbered A";
    EXPECT_EQ(TextDiff(x + 10, y + 134, "C", 15, 7), "");
    // SetUp stored 0 here, so any other value was written by the menu.
    EXPECT_EQ(pointerX, 320) << "the pointer position is left in the caller's places";
}

TEST_F(Menus, KeysOfANumberedMenu) {
    // Single steps wrap round: Up from item 1 gives 12 and Down from 12 gives 1. Page keys move by
    // five and stop at the ends: three PgDn go 1, 6, 11, 12, and PgUp from 12 gives 7. A digit or
    // letter chooses at once. "D" would be item 13, so it only sounds a tone and the menu stays
    // open for the next key.
    const struct {
        const char* keys;
        int16_t result;
        int tones;
    } cases[] = {
        {"enter", 1, 0},
        {"up enter", 12, 0},
        {"end down enter", 1, 0},
        {"down down pgup enter", 1, 0},
        {"down down down down down down up enter", 6, 0},
        {"pgdn enter", 6, 0},
        {"end pgup enter", 7, 0},
        {"pgdn pgdn pgdn enter", 12, 0},
        {"end home enter", 1, 0},
        {"9", 9, 0},
        {"A", 10, 0},
        {"c", 12, 0},
        {"D enter", 1, 1},
        {"0 down enter", 2, 1},
        {"f1 space esc", 0, 2},
        {"esc", 0, 0},
    };
    for (const auto& c : cases) {
        Type(c.keys);
        int16_t result = Twelve();
        EXPECT_EQ(result, c.result) << "keys: " << c.keys;
        EXPECT_EQ(WarnTones(), c.tones) << "keys: " << c.keys;
        EXPECT_EQ(PendingInputEvents(), 0) << "keys: " << c.keys;
        // The tones and the highlight start afresh, so the counts of one case do not run into the
        // next.
        NextCase();
    }
}

TEST_F(Menus, NumberKeysOnlyChooseItemsThatExist) {
    const char* const three[] = {"One", "Two", "Three"};
    // 5 and A (item 10) do not exist in a menu of three: each sounds a tone and changes nothing,
    // until 3 chooses.
    Type("5 a 3");
    EXPECT_EQ(RunMenu(-1, -1, "Small", 3, nullptr, three, nullptr), 3);
    EXPECT_EQ(WarnTones(), 2);
}

TEST_F(Menus, HotKeyMenuShowsHotKeysAndUnavailableItems) {
    // Escape is used because it leaves the first item highlighted and the others in their plain
    // colours.
    Type("esc");
    EXPECT_EQ(FileMenu(100, 50), 0);
    // w = 7 ("1 Level"), e = 19, no title: 4 items make the box 52 pixels high.
    EXPECT_EQ(BoxDiff(100, 50, 175, 102), "");
    EXPECT_EQ(TextDiff(110, 58, "Save", 15, 7), "") << "the first item is highlighted";
    EXPECT_EQ(TextDiff(110, 68, "1", 15, 7), "") << "hot key at position 1";
    EXPECT_EQ(TextDiff(118, 68, " Level", 0, 7), "");
    EXPECT_EQ(TextDiff(110, 78, "Print", 8, 7), "") << "unavailable";
    EXPECT_EQ(TextDiff(110, 88, "Q", 15, 7), "");
    EXPECT_EQ(TextDiff(118, 88, "uit", 0, 7), "");
}

TEST_F(Menus, HotKeyWithinTheText) {
    const char* const texts[] = {"Open", "Save As"};
    const char keys[] = {'O', 'A'};
    // The A of "Save As" is its sixth character.
    const int16_t pos[] = {1, 6};
    Type("esc");
    RunMenu(0, 0, nullptr, 2, keys, texts, pos);
    EXPECT_EQ(TextDiff(10, 18, "Save ", 0, 7), "");
    // Characters are 8 pixels wide and the text starts at x 10, so the sixth stands at 10 + 5 * 8
    // = 50.
    EXPECT_EQ(TextDiff(8 * 6 + 2, 18, "A", 15, 7), "");
    EXPECT_EQ(TextDiff(58, 18, "s", 0, 7), "");
}

TEST_F(Menus, KeysOfAHotKeyMenu) {
    // Hot keys work in either case. The unavailable third item is still returned, both by its key
    // and by Enter after two steps up (1, 4, 3), so a caller must be ready for it. Letters that
    // match neither an item number nor a hot key sound a tone and leave the highlight where it
    // was.
    const struct {
        const char* keys;
        int16_t result;
        int tones;
    } cases[] = {
        {"1", 1, 0}, // a digit chooses by position before the hot keys are tried
        {"2", 2, 0},           {"q", 4, 0},       {"Q", 4, 0},
        {"p", 3, 0},           {"x enter", 1, 1}, {"a down enter", 2, 1},
        {"up up enter", 3, 0},
    };
    for (const auto& c : cases) {
        Type(c.keys);
        EXPECT_EQ(FileMenu(100, 50), c.result) << "keys: " << c.keys;
        EXPECT_EQ(WarnTones(), c.tones) << "keys: " << c.keys;
        NextCase();
    }
}

TEST_F(Menus, InALongHotKeyMenuALetterChoosesByPosition) {
    std::vector<std::string> names;
    const char* texts[11];
    char keys[11];
    int16_t pos[11];
    for (int i = 0; i < 11; i++) {
        names.push_back(std::string(1, char('A' + i)) + " item");
        keys[i] = char('A' + i);
        pos[i] = 1;
    }
    // A second loop, because names may move its strings while it grows, and pointers taken earlier
    // would then be stale.
    for (int i = 0; i < 11; i++)
        texts[i] = names[i].c_str();
    Type("a");
    // The position is tried first, so "a" gives item 10 although it is also the hot key of the
    // first item.
    EXPECT_EQ(RunMenu(-1, -1, nullptr, 11, keys, texts, pos), 10) << "A is item 10";
    Type("l esc");
    // L would stand for item 21, and the hot keys end at K; the key sounds the one tone and Escape
    // closes the menu.
    EXPECT_EQ(RunMenu(-1, -1, nullptr, 11, keys, texts, pos), 0) << "no item 21, no hot key L";
    EXPECT_EQ(WarnTones(), 1);
}

TEST_F(Menus, AMenuAtTheRightEdgeEndsThere) {
    Type("esc");
    // A box 75 pixels wide cannot start at x 639, so the menu is moved left to start at 564.
    FileMenu(graphics.screenMaxX, 50);
    EXPECT_EQ(BoxDiff(639 - 75, 50, 639, 102), "");
    Type("esc");
    RunMenu(600, 10, "Numbered", 12, nullptr, kTwelve, nullptr);
    // At x 600 the box, 56 + 53 = 109 wide, would end at 709; it is moved back to start at 530.
    EXPECT_EQ(BoxDiff(639 - 109, 10, 639, 158), "");
}

TEST_F(Menus, NumberedMenuTakesAtMostThirtyTexts) {
    const char* t[31];
    std::vector<std::string> names;
    for (int i = 0; i < 31; i++)
        names.push_back("T" + std::to_string(i + 1));
    for (int i = 0; i < 31; i++)
        t[i] = names[i].c_str();
    // End goes to the last item, so the result tells how many texts were taken out of the 31
    // given.
    Type("end enter");
    int16_t result =
        NumberedMenu(0, 0, "Thirty", t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9],
                     t[10], t[11], t[12], t[13], t[14], t[15], t[16], t[17], t[18], t[19], t[20],
                     t[21], t[22], t[23], t[24], t[25], t[26], t[27], t[28], t[29], t[30], nullptr);
    EXPECT_EQ(result, 30);
    // Thirty rows of 10 pixels and 28 for the frame and title. The width is set by the title:
    // "Thirty" allows 6 - 2 = 4 characters, more than the 3 of "T30".
    EXPECT_EQ(BoxDiff(0, 0, 8 * 4 + 53, 300 + 28, true, 0), "");
    Type("down enter");
    EXPECT_EQ(NumberedMenu(0, 0, "Two", "First", "Second", nullptr, "Not an item", nullptr), 2);
    // Up from the first item wraps to the last, which must be "Second".
    Type("up enter");
    EXPECT_EQ(NumberedMenu(0, 0, "Two", "First", "Second", nullptr, "Not an item", nullptr), 2)
        << "the list ends at the first missing text";
}

TEST_F(Menus, PullDownMenuFollowsTheMouse) {
    struct Event {
        int16_t x, y, buttons;
    };
    // The items are 10 pixels high from y 28, so y 30 is the first, y 40 the second and y 50 the
    // third. The release chooses whatever is highlighted. The highlight follows the pointer from x
    // 10 to 10 + 32 + 53 = 95; further out it keeps its item. Above the items y 19 still counts as
    // the first and y 18 as none.
    const struct {
        const char* what;
        std::vector<Event> events;
        int16_t result;
    } cases[] = {
        {"dragged from the menu bar to an item", {{20, 5, 1}, {20, 50, 1}, {20, 50, 0}}, 300},
        {"a click on the title leaves it open, a click on an item chooses",
         {{20, 5, 1}, {20, 5, 0}, {20, 40, 1}, {20, 40, 0}},
         200},
        {"a click on the title, then a click outside closes it",
         {{20, 5, 1}, {20, 5, 0}, {300, 200, 1}, {300, 200, 0}},
         0},
        {"a press outside a menu opened from the keyboard closes it",
         {{20, 30, 0}, {300, 200, 1}, {300, 200, 0}},
         0},
        {"a click in the box beside the items leaves it open",
         {{20, 5, 1}, {20, 5, 0}, {58, 60, 1}, {58, 60, 0}, {20, 30, 1}, {20, 30, 0}},
         100},
        {"released below the items after passing them",
         {{20, 5, 1}, {20, 50, 1}, {20, 70, 1}, {20, 70, 0}},
         0},
        {"dragged out sideways keeps the highlight",
         {{20, 5, 1}, {20, 38, 1}, {200, 55, 1}, {200, 55, 0}},
         200},
        {"right button cancels", {{20, 38, 1}, {20, 38, 3}, {20, 38, 0}}, 0},
        {"right button alone cancels", {{20, 38, 0}, {20, 38, 2}, {20, 38, 0}}, 0},
        {"the left edge of the follow zone", {{10, 48, 1}, {10, 48, 0}}, 300},
        {"the right edge lies 53 pixels past the text", {{95, 48, 1}, {95, 48, 0}}, 300},
        {"beyond it the highlight stays", {{20, 5, 1}, {20, 38, 1}, {96, 48, 1}, {96, 48, 0}}, 200},
        {"left of the box the highlight stays",
         {{20, 5, 1}, {20, 38, 1}, {9, 48, 1}, {9, 48, 0}},
         200},
        {"just above the items counts as the first",
         {{20, 19, 1}, {20, 38, 1}, {20, 19, 1}, {20, 19, 0}},
         100},
        {"dragged back above the box", {{20, 5, 1}, {20, 28, 1}, {20, 18, 1}, {20, 18, 0}}, 0},
        {"left and right together cancels", {{20, 48, 1}, {20, 38, 3}, {20, 38, 0}}, 0},
        {"left and middle together do not move the highlight",
         {{20, 28, 1}, {20, 48, 5}, {20, 48, 0}},
         100},
    };
    for (const auto& c : cases) {
        // The first event is the state the menu opens in, as the editor's click on the menu bar
        // leaves it.
        Hold(c.events[0].x, c.events[0].y, c.events[0].buttons);
        for (size_t i = 1; i < c.events.size(); i++)
            PushMouse(c.events[i].x, c.events[i].y, c.events[i].buttons);
        // The result is fetched first, since the checks after it look at what the menu left
        // behind.
        EXPECT_EQ(PullDown(), c.result) << c.what;
        EXPECT_EQ(PendingInputEvents(), 0) << c.what << ": a closing click is taken whole";
        // The menu must leave the place of the last event, where the button was released, and not
        // that of the press.
        EXPECT_EQ(pointerX, c.events.back().x) << c.what;
        EXPECT_EQ(pointerY, c.events.back().y) << c.what;
        NextCase();
    }
}

TEST_F(Menus, AfterAClickOnTheTitleKeysAndThePointerPickTheItem) {
    // Enter with nothing highlighted returns 0, as Escape does. Of the two pointer moves, y 50 is
    // on the third item, while y 70 is below them all and leaves nothing highlighted.
    const struct {
        const char* what;
        int16_t moveToY; // 0: no move
        const char* keys;
        int16_t result;
    } cases[] = {
        {"nothing is highlighted: Enter closes it", 0, "enter", 0},
        {"Down highlights the first item", 0, "down enter", 100},
        {"Up highlights the last item", 0, "up enter", 300},
        {"the highlight follows the pointer over the items", 50, "enter", 300},
        {"beside the items it stays", 70, "enter", 0},
    };
    for (const auto& c : cases) {
        Hold(20, 5, MOUSE_LEFT);
        // Letting go on the title, above the box, leaves the menu open without a highlight.
        PushMouse(20, 5, 0);
        // A move with no button down, so it can highlight an item but not choose one.
        if (c.moveToY) PushMouse(20, c.moveToY, 0);
        Type(c.keys);
        EXPECT_EQ(PullDown(), c.result) << c.what;
        EXPECT_EQ(WarnTones(), 0) << c.what;
        NextCase();
    }
}

TEST_F(Menus, DraggingRepaintsTheHighlight) {
    Hold(20, 5, MOUSE_LEFT);
    // The pointer goes from the title straight to the third item, which takes the highlight from
    // the first.
    PushMouse(20, 50, MOUSE_LEFT);
    PushMouse(20, 50, 0);
    EXPECT_EQ(PullDown(), 300);
    EXPECT_EQ(BoxDiff(10, 20, 61, 62), "");
    // Starts one character to the right of the hot key, which keeps its own colour and is checked
    // separately.
    EXPECT_EQ(TextDiff(28, 28, "pen", 0, 7), "") << "black again, its hot key in white";
    EXPECT_EQ(TextDiff(20, 28, "O", 15, 7), "");
    EXPECT_EQ(TextDiff(20, 48, "Quit", 15, 7), "");
}

TEST_F(Menus, PullDownMenuKeysReturnTheResultKey) {
    Type("s");
    EXPECT_EQ(PullDown(), 200);
    // The menu was opened without the mouse, so the keys act on a highlight that is there from the
    // start.
    Type("end enter");
    EXPECT_EQ(PullDown(), 300);
    Type("esc");
    EXPECT_EQ(PullDown(), 0);
    Type("enter");
    // Here -1 is both the result key and the mark of an unavailable item. Enter on it gives that
    // result key and not the 0 of a cancelled menu.
    EXPECT_EQ(PullDownMenu(0, 20, "Undo", -1, 'U', -1, "Redo", 7, 'R', 1, nullptr), -1)
        << "an unavailable item gives its result key";
}

TEST_F(Menus, WithoutAMouseOnlyKeysCount) {
    SetMouseInstalled(false);
    // The change is noticed only when the mouse is looked for again, which updates mouseAvailable.
    DetectMouse();
    ASSERT_EQ(mouseAvailable, 0);
    // With a mouse the right button would cancel the menu; here it must be passed over, so that
    // the keys reach the second item.
    PushMouse(20, 38, MOUSE_RIGHT);
    Type("down enter");
    EXPECT_EQ(PullDown(), 200);
    // Puts the mouse back and shows the pointer, because TearDown checks that hiding and showing
    // are balanced.
    SetMouseInstalled(true);
    DetectMouse();
    ShowMouse();
}

TEST_F(Menus, AScriptedSessionDragsThroughAMenu) {
    std::string path = testing::TempDir() + "menu_session.txt";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    // A press on the title, a drag over the second item (y 40) to the third (y 48), and the
    // release that chooses it.
    fputs("mouse 20 5 left\nmouse 30 40 left\nmouse 30 48 left\nbuttons none\n", f);
    fclose(f);
    UseInputScript(path.c_str());
    // The press on the menu bar that opens the menu, read as the editor reads it.
    ReadMouse(nullptr, nullptr, nullptr);
    KeyIsNext();
    ReadMouse(nullptr, nullptr, nullptr);
    EXPECT_EQ(PullDown(), 300);
    // The script is put aside before its file is removed, and later tests get their input from the
    // queue again.
    UseInputScript(nullptr);
    remove(path.c_str());
}

TEST_F(Menus, PullDownMenuWithAZeroIsAProgramFault) {
    // Each row has its zero in another of the three numbers. A result key of 0 could not be told
    // from a cancelled menu, which also returns 0.
    const struct { int result, hotKey, position; } cases[] = {{0, 'O', 1}, {5, 0, 1}, {5, 'O', 0}};
    for (const auto& c : cases)
        EXPECT_FATAL(PullDownMenu(0, 20, "Open", 100, 'O', 1, "Bad", c.result, c.hotKey, c.position,
                                  nullptr),
                     "BUG: PullDownMenu\\(\\) called with invalid arguments")
            << c.result << " " << c.hotKey << " " << c.position;
}

TEST_F(Menus, AMenuLeftWaitingWithoutInputStopsTheProgram) {
    EXPECT_EXIT(Twelve(), ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS), "no input left");
}
