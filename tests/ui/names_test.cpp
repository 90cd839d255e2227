// The name chooser: moving through the sorted list, typing, the screen and the preview.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_screen.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace {

using Names = DialogScreen;

// Sorted in byte order; the longest is 8 characters.
const char* const kNames[] = {"BRICK1", "BROWN1",   "BROWN96", "CEIL1_1",
                              "FLAT1",  "FLOOR0_1", "STEP1",   "SW1BRN1"};
// Goes to the choosers beside the bare kNames pointer, so it must equal the number of entries; a
// name added above moves the results of End and Page Down too.
constexpr int16_t kCount = 8;

// The name is a std::string, so each record keeps the text of its own call even when the chooser's
// buffer changes afterwards.
struct PreviewCall {
    int16_t x0, y0, x1, y1;
    std::string name;
};
// Outlives a single test, so a test that counts calls clears it first.
std::vector<PreviewCall> previewCalls;

void RecordPreview(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name) {
    previewCalls.push_back({x0, y0, x1, y1, name});
    // A colour that the box and frame checks don't use (they expect 0, 7 and 8), so finding it
    // proves that the callback painted.
    SetDrawColour(12);
    ScreenBar(x0, y0, x1, y1);
}

} // namespace

// An empty name stands at index 0, so "down" gives BROWN1. A page is the list's five rows: Page
// Down goes from index 0 to 5, FLOOR0_1, and a second one, which would pass the last index 7, only
// sounds a tone. Page Up from index 1 stops at 0 without one.
TEST_F(Names, KeysOfTheChooser) {
    const struct {
        const char* initial;
        const char* keys;
        const char* result;
        // One tone for each refused key: space, F1 and Shift+Tab make 3.
        int tones;
    } cases[] = {
        {"", "bro tab enter", "BROWN1", 0},
        {"", "BROWN5 tab enter", "BROWN96", 0}, // between two names: the following one
        {"", "brown1 enter", "BROWN1", 0},
        {"", "BROWN enter esc", "", 1}, // Enter only takes a name of the list
        {"", "down enter", "BROWN1", 0},
        {"", "home up esc", "", 1},
        {"", "end down esc", "", 1},
        {"", "end enter", "SW1BRN1", 0},
        {"", "pgdn enter", "FLOOR0_1", 0},
        {"", "pgdn pgdn esc", "", 1},
        {"", "end pgup enter", "BROWN96", 0},
        {"", "down pgup enter", "BRICK1", 0},
        {"", "home pgup esc", "", 1},
        {"", "floor0_1x enter", "FLOOR0_1", 1}, // no more than the longest name
        {"", "bs esc", "", 1},                  // nothing to remove
        {"", "zzz tab enter", "SW1BRN1", 0},
        {"", "space f1 stab esc", "", 3},
        {"CEIL1_1", "enter", "CEIL1_1", 0},
        {"CEIL1_1", "bs enter 1 enter", "CEIL1_1", 1},
        {"CEIL1_1", "f enter lat1 enter", "FLAT1", 1}, // the first character replaces the name
        {"CEIL1_1", "down up up enter", "BROWN96", 0},
    };
    for (const auto& c : cases) {
        // The keys are queued before the call, because the chooser returns only after a key that
        // ends it; each row therefore finishes with Enter or Esc.
        Type(c.keys);
        // Room for the longest name, 8 characters, and the terminating zero.
        char name[9] = {};
        strcpy(name, c.initial);
        ChooseFromNames(-1, -1, "Choose a texture", kCount, kNames, name);
        EXPECT_STREQ(name, c.result) << "keys: " << c.keys;
        EXPECT_EQ(WarnTones(), c.tones) << "keys: " << c.keys;
        // A key left over would mean that the chooser ended earlier than the row expects.
        EXPECT_EQ(PendingInputEvents(), 0) << "keys: " << c.keys;
        NextCase();
    }
}

TEST_F(Names, TheListFollowsTheTypedName) {
    // m = 8 (the title is shorter than 8 + 12), so the box is 174 x 85, centred.
    const int x = (639 - 174) / 2, y = (479 - 85) / 2;
    Type("BROWN5 esc");
    char name[9] = "";
    ChooseFromNames(-1, -1, "Choose a texture", kCount, kNames, name);
    EXPECT_EQ(BoxDiff(x, y, x + 174, y + 85), "");
    EXPECT_EQ(BoxDiff(x + 10, y + 28, x + 101, y + 41, false, 7), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, "Choose a texture", 0, 7), "");
    EXPECT_EQ(TextDiff(x + 13, y + 31, "BROWN5", 7, 0), "") << "not a list name: light grey";
    // BROWN5 sorts between BROWN1 and BROWN96, so the list starts at index 2 and its five rows
    // reach index 6.
    const char* shown[] = {"BROWN96", "CEIL1_1", "FLAT1", "FLOOR0_1", "STEP1"};
    for (int j = 0; j < 5; j++)
        EXPECT_EQ(TextDiff(x + 110, y + 30 + 10 * j, shown[j], 0, 7), "") << "row " << j;
    // A sixth row would start at y + 30 + 50 = y + 80 and show SW1BRN1 here.
    EXPECT_EQ(Pixel(x + 112, y + 82), 7) << "the list window ends at y + 80";

    // Esc left the name empty, so this second run starts like the first.
    Type("BROWN96 esc");
    ChooseFromNames(-1, -1, "Choose a texture", kCount, kNames, name);
    EXPECT_EQ(TextDiff(x + 13, y + 31, "BROWN96", 15, 0), "") << "a list name: white";
}

TEST_F(Names, ThePreviewIsDrawnForEveryTypedName) {
    previewCalls.clear();
    Type("b tab enter");
    char name[9] = "";
    NameChooser(10, 10, "Pictures", kCount, kNames, 5, name, 100, 90, RecordPreview);
    EXPECT_STREQ(name, "BRICK1");
    // px = x + 8m + 113, py = y + 11; the box is 8m + 110 + pw + 10 wide and ph + 20 high.
    const int px = 10 + 64 + 113, py = 21, qx = px + 99, qy = py + 89;
    // One call on opening, one after "b" and one after Tab; Enter adds none. It must be an ASSERT,
    // as the loop below indexes the three entries of seen.
    ASSERT_EQ(previewCalls.size(), 3u);
    const char* seen[] = {"", "B", "BRICK1"};
    for (size_t k = 0; k < previewCalls.size(); k++) {
        const PreviewCall& p = previewCalls[k];
        EXPECT_EQ(p.name, seen[k]);
        EXPECT_EQ(p.x0, px);
        EXPECT_EQ(p.y0, py);
        EXPECT_EQ(p.x1, qx);
        EXPECT_EQ(p.y1, qy);
    }
    EXPECT_EQ(BoxDiff(10, 10, 10 + 174 + 110, 10 + 110), "");
    EXPECT_EQ(Pixel(px - 1, py - 1), 8) << "the preview's shadowed frame";
    EXPECT_EQ(Pixel(qx + 1, qy + 1), 0);
    EXPECT_EQ(Pixel(px - 1, qy + 1), 7);
    EXPECT_EQ(Pixel(qx + 1, py - 1), 7);
    EXPECT_EQ(Pixel(px, py), 12) << "the callback draws inside";
}

// Unclipped, the area would run from x 577 to 876 and from y 21 to 520, past both screen edges.
// Only the far corner is pulled in; the left edge stays where the formula puts it.
TEST_F(Names, ThePreviewAreaIsClippedToTheScreen) {
    previewCalls.clear();
    Type("esc");
    char name[9] = "";
    NameChooser(400, 10, "Pictures", kCount, kNames, 5, name, 300, 500, RecordPreview);
    ASSERT_EQ(previewCalls.size(), 1u);
    EXPECT_EQ(previewCalls[0].x0, 400 + 64 + 113);
    EXPECT_EQ(previewCalls[0].x1, graphics.screenMaxX);
    EXPECT_EQ(previewCalls[0].y1, graphics.screenMaxY);
}

// The title's 32 characters take 256 pixels from x + 10, more than the 174 wide box of 8-character
// names could hold. The height does not change.
TEST_F(Names, ALongTitleWidensTheBox) {
    Type("esc");
    char name[9] = "";
    ChooseFromNames(0, 0, "Choose a texture for the ceiling", kCount, kNames, name);
    // m = 32 - 12 = 20: 8 * 20 + 110 wide.
    EXPECT_EQ(BoxDiff(0, 0, 270, 85), "");
}

TEST_F(Names, AnEmptyListCanOnlyBeLeftWithEsc) {
    Type("a enter down tab esc");
    // Holds one typed character and the zero.
    char name[2] = "";
    // The list pointer is null, so with a count of 0 no key may make the chooser read an entry.
    ChooseFromNames(-1, -1, "Nothing", 0, nullptr, name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(WarnTones(), 3);
}

TEST_F(Names, TheMouseOnTheList) {
    // The box of ChooseFromNames is 174 x 85, centred at (232, 197): the listed names start at
    // x 342, the first row at y 227, ten pixels a row, five rows.
    const int16_t listX = 350, firstRow = 227;
    // Aims 4 pixels into a row of ten: row(2) is 251, on BROWN96, while row(7) is 301, below the
    // fifth row's end at 277.
    auto row = [&](int r) { return int16_t(firstRow + 10 * r + 4); };
    // A click only selects, so Enter must follow, while a double click also takes the name. A
    // wheel step moves three names: two down go from index 0 to 6, STEP1, and one up from 7 to 4,
    // FLAT1.
    const struct {
        const char* what;
        // Functions rather than a key string, because a row mixes mouse events and keys, which
        // must be queued in this order; a press and its release are separate events.
        std::vector<std::function<void()>> input;
        const char* result;
    } cases[] = {
        {"a click on the third row, Enter",
         {[&] { PushMouse(listX, row(2), MOUSE_LEFT); }, [&] { PushMouse(listX, row(2), 0); },
          [] { Type("enter"); }},
         "BROWN96"},
        {"a double click on the second row", {[&] { PushDoubleClick(listX, row(1)); }}, "BROWN1"},
        {"a click below the names chooses nothing",
         {[&] { PushMouse(listX, row(7), MOUSE_LEFT); }, [&] { PushMouse(listX, row(7), 0); },
          [] { Type("esc"); }},
         ""},
        {"two wheel steps down, Enter",
         {[] { PushMouseWheel(-2); }, [] { Type("enter"); }},
         "STEP1"},
        {"down, wheel up, Enter",
         {[] { Type("end"); }, [] { PushMouseWheel(1); }, [] { Type("enter"); }},
         "FLAT1"},
        {"a click, then a typed name starts afresh",
         {[&] { PushMouse(listX, row(0), MOUSE_LEFT); }, [&] { PushMouse(listX, row(0), 0); },
          [] { Type("step1 enter"); }},
         "STEP1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& push : c.input)
            push();
        char name[9] = {};
        ChooseFromNames(-1, -1, "Choose a texture", kCount, kNames, name);
        EXPECT_STREQ(name, c.result);
        EXPECT_EQ(PendingInputEvents(), 0);
        NextCase();
    }
}

// Cursor keys put a list name in the field, and the next letter replaces it: after "down down" the
// "s" starts STEP1 instead of extending BROWN96. After typing or Backspace, letters are appended.
TEST_F(Names, ATypedLetterAfterTheCursorKeysStartsANewName) {
    const struct {
        const char* keys;
        const char* result;
    } cases[] = {
        {"down down step1 enter", "STEP1"},
        {"end home flat1 enter", "FLAT1"},
        {"pgdn f tab enter", "FLAT1"},
        {"bro tab enter", "BROWN1"},                             // typing goes on after typing
        {"down bs bs bs bs bs bs bs ceil tab enter", "CEIL1_1"}, // Backspace keeps the name
    };
    // Tones are not compared here: BROWN1 has six characters, so the seventh Backspace finds
    // nothing to remove.
    for (const auto& c : cases) {
        Type(c.keys);
        char name[9] = {};
        ChooseFromNames(-1, -1, "Choose a texture", kCount, kNames, name);
        EXPECT_STREQ(name, c.result) << "keys: " << c.keys;
        EXPECT_EQ(PendingInputEvents(), 0) << "keys: " << c.keys;
        NextCase();
    }
}
