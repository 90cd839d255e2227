// The number field and the number question: typing, limits, ending keys and the screen.
#include <gtest/gtest.h>

#include <string>

#include "dialog_screen.h"
#include "platform/input.h"
#include "ui/dialogs.h"

namespace {

using Numbers = DialogScreen;

} // namespace

TEST_F(Numbers, TypingIntoTheField) {
    // Typing is bounded by the 16-bit number, not by min and max: 50 can stand in a 0 to 10 field
    // until Enter refuses it. A digit that would go too far is dropped with a tone, so 99999
    // leaves 9999. The bound lies a little under 32767: 3274 takes a 9, but 3275 does not,
    // although 32759 would fit.
    const struct {
        int16_t initial, min, max;
        const char* keys;
        // After Esc this is -32767, whatever had been typed.
        int16_t value;
        uint16_t endKey;
        int tones;
    } cases[] = {
        {123, 0, 999, "enter", 123, KEY_ENTER, 0},
        {123, 0, 999, "7 enter", 7, KEY_ENTER, 0},   // typing replaces the old number
        {123, 0, 999, "bs enter", 12, KEY_ENTER, 0}, // Backspace does not clear it first
        {123, 0, 999, "bs bs bs bs enter", 0, KEY_ENTER, 0},
        {0, -10, 10, "-5 enter", -5, KEY_ENTER, 0},
        {5, -10, 10, "5- enter", -5, KEY_ENTER, 0},
        {-5, -10, 10, "- enter", 0, KEY_ENTER, 0}, // the first key clears the sign too
        {-5, -10, 10, "bs enter", 0, KEY_ENTER, 0},
        {-5, -10, 10, "bs bs 3 enter", 3, KEY_ENTER, 0}, // Backspace on 0 drops the sign
        {0, -32768, 32767, "32749 1 enter", 32749, KEY_ENTER, 1},
        {0, -32768, 32767, "99999 enter", 9999, KEY_ENTER, 1},
        {0, -32768, 32767, "3274 9 enter", 32749, KEY_ENTER, 0},
        {0, -32768, 32767, "3275 9 enter", 3275, KEY_ENTER, 1},
        {0, -32768, 32767, "-32749 9 enter", -32749, KEY_ENTER, 1},
        {123, 0, 999, "a 4 enter", 4, KEY_ENTER, 1}, // a letter clears, then sounds the tone
        {0, 0, 10, "50 enter bs enter", 5, KEY_ENTER, 1},
        {0, 0, 10, "50 tab", 50, KEY_TAB, 0}, // other ending keys take any value
        {0, 0, 10, "50 stab", 50, KEY_SHIFT_TAB, 0},
        {0, 0, 10, "up", 0, KEY_UP, 0},
        {0, 0, 10, "down", 0, KEY_DOWN, 0},
        {0, 0, 10, "left", 0, KEY_LEFT, 0},
        {0, 0, 10, "right", 0, KEY_RIGHT, 0},
        {7, 0, 10, "9 esc", -32767, KEY_ESC, 0},
        {7, 0, 10, "space f1 home enter", 7, KEY_ENTER, 3},
        {-32768, -32768, 0, "enter", -32768, KEY_ENTER, 0},
    };
    for (const auto& c : cases) {
        Type(c.keys);
        // The field takes its start number from value and stores its result there, so each case
        // sets it anew.
        int16_t value = c.initial;
        uint16_t key = NumberField(100, 100, &value, c.min, c.max);
        EXPECT_EQ(value, c.value) << "keys: " << c.keys;
        EXPECT_EQ(key, c.endKey) << "keys: " << c.keys;
        EXPECT_EQ(WarnTones(), c.tones) << "keys: " << c.keys;
        EXPECT_EQ(PendingInputEvents(), 0) << "keys: " << c.keys;
        NextCase();
    }
}

TEST_F(Numbers, TheFieldShowsTheNumberInWhiteOnlyWithinRange) {
    // Tab ends the field here because Enter would refuse 42 in the range 0 to 10.
    Type("42 tab");
    int16_t value = 0;
    NumberField(100, 100, &value, 0, 10);
    EXPECT_EQ(BoxDiff(100, 100, 161, 113, false), "");
    EXPECT_EQ(TextDiff(103, 103, "42", 7, 0), "") << "out of range: light grey";
    Type("-7 tab");
    // The start number is still 42; the minus sign, as the first key, clears it.
    NumberField(100, 100, &value, -10, 10);
    EXPECT_EQ(TextDiff(103, 103, "-7", 15, 0), "");
    EXPECT_EQ(Pixel(130, 103), 0) << "the old text is painted over";
}

TEST_F(Numbers, AskNumberInRangeIsCentredAndWaitsForEnterOrEsc) {
    const char* text = "Enter a decimal number between 0 and 255:";
    int w = int(std::string(text).size()) * 8;
    // The 41 characters make w = 328, so the box stands at x = (639 - 328 - 25) / 2 = 143 and y =
    // 212.
    int x = (639 - w - 25) / 2, y = (479 - 55) / 2;
    // Enter refuses 300 and Backspace makes it 30. Tab and Up, which would end a bare field, only
    // sound the tone here, and the last Enter takes 30.
    Type("300 enter bs tab up enter");
    EXPECT_EQ(AskNumberInRange(-1, -1, 0, 255, 128), 30);
    EXPECT_EQ(WarnTones(), 3) << "Enter out of range, then Tab and Up in the question";
    EXPECT_EQ(BoxDiff(x, y, x + w + 25, y + 55), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, text, 15, 7), "");
    EXPECT_EQ(BoxDiff(x + 10, y + 28, x + 71, y + 41, false, 7), "");
    EXPECT_EQ(TextDiff(x + 13, y + 31, "30", 15, 0), "");

    Type("12 esc");
    // Esc returns -32767, which lies outside the asked range and so cannot be mistaken for an
    // answer.
    EXPECT_EQ(AskNumberInRange(20, 30, -5, 5, 1), -32767);
    int w2 = int(std::string("Enter a decimal number between -5 and 5:").size()) * 8;
    EXPECT_EQ(BoxDiff(20, 30, 20 + w2 + 25, 85), "") << "asked for at (20, 30)";
}
