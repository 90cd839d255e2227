// The file-name question: the form of a valid name, typing, the long-name marker and the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_screen.h"
#include "platform/input.h"
#include "ui/dialogs.h"

namespace {

using FileNames = DialogScreen;

} // namespace

TEST_F(FileNames, WhichNamesAreValid) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"", true},
        {"MAP01.WAD", true},
        {"ABCDEFGH.WAD", true},
        {"ABCDEFGHI.WAD", false},
        {"NAME.WADX", false},
        {"NAME", true},
        {"NAME.", true},
        {"ABCDEFGH.ABC.DEF", true}, // each dot allows three more
        {"C:\\DIR\\NAME.WAD", true},
        {"C:ABCDEFGH.WAD", true}, // the drive does not count
        {"CC:NAME.WAD", true},
        {"C:ABCDEFGHI", false},
        {"LONGDIRECTORYNAME\\NAME.WAD", true}, // only the file's own name is held to 8 + 3
        {"../long-directory-name/map01.wad", true},
        {"DIR/ABCDEFGHI.WAD", false},
        {"DIR\\NAME.WADX", false},
        {"DIR/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidFileName(c.name), c.valid) << c.name;
}

TEST_F(FileNames, TypingTheName) {
    const struct {
        const char* initial;
        int16_t max;
        const char* keys;
        const char* result;
        // One tone for each refused key. In the nine-letter case the first Enter is refused, five
        // backspaces take off .WAD and the I, and the second Enter passes.
        int tones;
    } cases[] = {
        {"MAP01.WAD", 20, "enter", "MAP01.WAD", 0},
        {"MAP01.WAD", 20, "bs enter", "MAP01.WA", 0},
        {"MAP01.WAD", 20, "new.wad enter", "NEW.WAD", 0}, // the first character replaces it
        {"", 8, "abcdefghij enter", "ABCDEFGH", 2},       // no more than max characters
        {"", 20, "abcdefghi.wad enter bs bs bs bs bs .wad enter", "ABCDEFGH.WAD", 1},
        {"", 20, "c:\\maps\\x.wad enter", "C:\\MAPS\\X.WAD", 0},
        {"", 20, "bs bs enter", "", 2},
        {"MAP01.WAD", 20, "x esc", "", 0},
        {"", 20, "a space tab f1 b enter", "AB", 3},
    };
    for (const auto& c : cases) {
        Type(c.keys);
        char name[80] = {};
        strcpy(name, c.initial);
        AskFileName(-1, -1, "Save as:", c.max, name);
        EXPECT_STREQ(name, c.result) << "keys: " << c.keys;
        EXPECT_EQ(WarnTones(), c.tones) << "keys: " << c.keys;
        // An empty queue shows that the question ended on the last key listed and not before it.
        EXPECT_EQ(PendingInputEvents(), 0) << "keys: " << c.keys;
        NextCase();
    }
}

TEST_F(FileNames, TheQuestionOnTheScreen) {
    // f = 12, the title is 17 characters: w = 136. Centred: (639 - 162) / 2, (479 - 50) / 2.
    const int x = (639 - 136 - 26) / 2, y = (479 - 50) / 2;
    // The field holds 12 characters, so the D is refused. That leaves nine letters before the dot,
    // so Enter is refused too and only Esc closes the question.
    Type("abcdefghi.wad enter esc");
    char name[13] = "";
    AskFileName(-1, -1, "Name of the file:", 12, name);
    EXPECT_EQ(BoxDiff(x, y, x + 162, y + 50), "");
    EXPECT_EQ(BoxDiff(x + 10, y + 28, x + 8 * 12 + 15, y + 41, false, 7), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, "Name of the file:", 0, 7), "");
    EXPECT_EQ(TextDiff(x + 13, y + 31, "ABCDEFGHI.WA", 7, 0), "") << "invalid: light grey";
    EXPECT_EQ(WarnTones(), 2) << "the thirteenth character and Enter are refused";

    // Fifteen characters are typed and the last three refused; the twelve kept end in a bare dot,
    // which is still a valid name.
    Type("c:\\dir\\name.wad esc");
    AskFileName(-1, -1, "Name of the file:", 12, name);
    EXPECT_EQ(TextDiff(x + 13, y + 31, "C:\\DIR\\NAME.", 15, 0), "") << "valid: white";
}

TEST_F(FileNames, ANameLongerThanTheFieldShowsItsEnd) {
    Type("c:\\levels\\mine\\map01.wad esc");
    char name[65] = "";
    AskFileName(0, 0, "Save as:", 64, name);
    // f = 20: a bold "<" and the last 19 characters.
    EXPECT_EQ(BoxDiff(10, 28, 8 * 20 + 15, 41, false, 7), "");
    // The name has 24 characters, so the first five, C:\LE, are not shown. The rest starts at x
    // 21, one 8-pixel cell after the 13 of a name that fits, because the marker takes the first
    // cell.
    EXPECT_EQ(TextDiff(21, 31, "VELS\\MINE\\MAP01.WAD", 15, 0), "");
    EXPECT_EQ(TextDiff(11, 31, "<", 15), "");
    EXPECT_EQ(TextDiff(13, 31, "<", 15), "");
}
