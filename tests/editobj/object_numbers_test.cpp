// The object number, object reference, two-Vertex and two-value dialogs: ranges, keys, screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editobj/object_numbers.h"
#include "menu_session.h"
#include "platform/speaker.h"
#include "support/dialog_checks.h"
#include "ui/dialogs.h"

namespace {

using ObjectNumbers = PropertyMenus;

// Palette numbers that the pixel and text checks below compare with.
constexpr int RED = 4, DARK_GREY = 8, WHITE = 15, BLACK = 0;

// TwoRooms: 6 Vertexes, 7 LineDefs, 8 SideDefs, 2 Sectors; and 3 Things.
FixtureLevel NumberLevel() {
    // The counts fix the highest valid number of each kind: Things 2, Vertexes 5, LineDefs 6,
    // SideDefs 7, Sectors 1.
    FixtureLevel f = TwoRooms();
    f.AddThing(0, 0).AddThing(8, 8).AddThing(16, 16);
    return f;
}

// Width in pixels of a text in the 8-pixel-wide screen font; a prompt of 40 characters takes 320.
int Width(const char* text) {
    return 8 * int(strlen(text));
}

} // namespace

// Enter takes a number from 0 to the last object of the kind. Anything else sounds one warning
// tone and leaves the field open for correction. Esc gives -32767, which no valid number can
// equal. In the second row, 3 is refused, the backspace removes it, and 1 is then accepted with
// one tone on record.
TEST_F(ObjectNumbers, AskObjectNumberTakesOnlyNumbersOfTheKind) {
    const struct {
        ObjectType kind;
        const char* keys;
        int16_t result;
        int tones;
    } cases[] = {
        {OT_THINGS, "2 enter", 2, 0},
        {OT_THINGS, "3 enter bs 1 enter", 1, 1}, // 3 is beyond the last Thing
        {OT_THINGS, "1 tab enter", 1, 1},        // other ending keys read the field again
        {OT_VERTEXES, "5 enter", 5, 0},
        {OT_LINEDEFS, "-1 enter esc", -32767, 1},
        {OT_SECTORS, "esc", -32767, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUpLevel(NumberLevel());
        // Tones add up until cleared, so each row must start from zero for its own count to be
        // right.
        ClearSpeakerToneRecords();
        Type(c.keys);
        EXPECT_EQ(AskObjectNumber(-1, -1, c.kind, 0), c.result);
        EXPECT_EQ(WarnTones(), c.tones);
    }
}

// The picture stays on the screen after the dialog returns, so it can be read once Esc has ended
// the call.
TEST_F(ObjectNumbers, AskObjectNumberIsCentredWithItsPrompt) {
    SetUpLevel(NumberLevel());
    Type("esc");
    AskObjectNumber(-1, -1, OT_SIDEDEFS, 3);
    const char* prompt = "Enter a SideDef number between 0 and 7:";
    // The box is 25 pixels wider than its prompt and centred in the 640 by 480 screen. The 39
    // characters here give a width of 312 + 25 = 337, so x is 151 and y is 212.
    const int w = Width(prompt) + 25, x = (639 - w) / 2, y = (479 - 55) / 2;
    EXPECT_EQ(BoxDiff(x, y, x + w, y + 55), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, prompt, WHITE), "");
    EXPECT_EQ(BoxDiff(x + 10, y + 28, x + 71, y + 41, false, 7), "");
}

// With none allowed, -1 is a valid answer and is returned as such, which is distinct from the
// -32767 of Esc. Without it, -1 is refused like any number outside the range. In the last row Down
// is not an accepting key: it sounds the tone, and Enter then takes the initial value 0.
TEST_F(ObjectNumbers, AskObjectReferenceAcceptsNoneOnlyWhenAllowed) {
    const struct {
        ObjectType kind;
        bool none;
        const char* keys;
        int16_t result;
        int tones;
    } cases[] = {
        {OT_SIDEDEFS, true, "-1 enter", -1, 0},          // a first SideDef may be none
        {OT_VERTEXES, false, "-1 enter esc", -32767, 1}, // a Vertex may not
        {OT_VERTEXES, false, "5 enter", 5, 0},
        {OT_SIDEDEFS, true, "8 enter bs 7 enter", 7, 1},
        {OT_SECTORS, false, "down enter", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUpLevel(NumberLevel());
        ClearSpeakerToneRecords();
        Type(c.keys);
        EXPECT_EQ(AskObjectReference(-1, -1, c.kind, c.none, 0), c.result);
        EXPECT_EQ(WarnTones(), c.tones);
    }
}

// Both forms of the dialog are checked: with none allowed an extra prompt line pushes everything
// below it down by 10 pixels and makes the box 10 pixels higher.
TEST_F(ObjectNumbers, AskObjectReferenceWarnsInRed) {
    for (bool none : {true, false}) {
        SCOPED_TRACE(none);
        SetUpLevel(NumberLevel());
        Type("esc");
        AskObjectReference(-1, -1, none ? OT_SIDEDEFS : OT_VERTEXES, none, 0);
        const char* prompt = none ? "Enter a SideDef number between 0 and 7,"
                                  : "Enter a Vertex number between 0 and 5:";
        // The widest text is the second warning line with 40 characters, so the width is 320 + 25
        // = 345 in both forms, whatever the prompt.
        const int w = 8 * 40 + 25, h = none ? 85 : 75, line = none ? 10 : 0;
        // This gives x = 147, and y = 197 for the form with the extra line or 202 for the one
        // without.
        const int x = (639 - w) / 2, y = (479 - h) / 2;
        EXPECT_EQ(BoxDiff(x, y, x + w, y + h), "");
        EXPECT_EQ(TextDiff(x + 10, y + 8, prompt, WHITE), "");
        if (none) {
            EXPECT_EQ(TextDiff(x + 10, y + 18, "or -1 for none:", WHITE), "");
        }
        EXPECT_EQ(TextDiff(x + 10, y + 50 + line, "Warning: modifying the cross-references", RED),
                  "");
        EXPECT_EQ(TextDiff(x + 10, y + 60 + line, "between some objects may crash the game.", RED),
                  "");
        EXPECT_EQ(BoxDiff(x + 10, y + 28 + line, x + 71, y + 41 + line, false, 7), "");
        NextCase();
    }
}

// The pair is judged as a whole: Enter on the second number closes the dialog only if both numbers
// are valid. The caller's variables are written only when the pair is accepted.
TEST_F(ObjectNumbers, AskTwoVertexesRefusesAnInvalidPair) {
    SetUpLevel(NumberLevel());
    const char* title = "Choose the two vertices for the new LineDef";
    const int w = Width(title) + 25, x = (639 - w) / 2, y = (479 - 75) / 2;
    // The first number -1 is invalid: Enter on the second is refused, Esc ends the dialog and
    // leaves both numbers as they were.
    int16_t start = -1, end = 3;
    // Tab goes to the second number, where Enter is refused because the first is still -1; Esc
    // then leaves.
    Type("tab enter esc");
    EXPECT_FALSE(AskTwoVertexes(-1, -1, title, &start, &end));
    EXPECT_EQ(WarnTones(), 1);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(BoxDiff(x, y, x + w, y + 75), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, title, WHITE), "");
    EXPECT_EQ(TextDiff(x + 10, y + 18, "Enter two numbers between 0 and 5:", WHITE), "");
    EXPECT_EQ(TextDiff(x + 10, y + 36, "From this Vertex", BLACK), "");
    EXPECT_EQ(TextDiff(x + 180, y + 36, "To this Vertex", BLACK), "");
    // The fourth argument tells the two fields apart: true for a field at rest, false for the one
    // being edited.
    EXPECT_EQ(BoxDiff(x + 10, y + 48, x + 71, y + 61, true, 7), "")
        << "the first number, not edited";
    // The invalid number at rest is grey here, while the valid 45 in the test of two values below
    // is black.
    EXPECT_EQ(TextDiff(x + 14, y + 51, "-1", DARK_GREY), "");
    EXPECT_EQ(BoxDiff(x + 180, y + 48, x + 241, y + 61, false, 7), "") << "the second, edited";

    // Corrected, the pair is taken: Enter on the first number goes on to the second.
    ClearSpeakerToneRecords();
    // Enter on the second number fails as before, Shift-Tab goes back, 2 replaces the -1, and the
    // two Enters move on and then accept 2 and 3.
    Type("tab enter stab 2 enter enter");
    EXPECT_TRUE(AskTwoVertexes(-1, -1, title, &start, &end));
    EXPECT_EQ(WarnTones(), 1);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
    Type("9 left 4 right 1 enter up esc");
    EXPECT_FALSE(AskTwoVertexes(-1, -1, title, &start, &end)) << "Up is not taken";
    // The digits typed before Esc are dropped, so the value accepted by the previous call stands.
    EXPECT_EQ(start, 2);
}

// Unlike the pair of Vertexes, each value is checked when Enter is pressed on its own field,
// against its own upper limit.
TEST_F(ObjectNumbers, AskTwoValuesKeepsEachValueInItsRange) {
    int16_t angle = 90, scale = 100;
    // Typing replaces the 90 on show, and 400 is refused because it exceeds 359. Two backspaces
    // leave 4, the 5 makes it 45, and Enter goes on to the scale. There 1000 exceeds 999 and is
    // refused, and Esc ends the dialog.
    Type("400 enter bs bs 5 enter 1000 enter esc");
    EXPECT_FALSE(AskTwoValues(-1, -1, "angle", "scale", 359, 999, &angle, &scale));
    // The 45 had been accepted in its field, but Esc gives up both values, so the caller still has
    // 90.
    EXPECT_EQ(angle, 90);
    EXPECT_EQ(WarnTones(), 2) << "Enter out of range on each field";
    const char* prompt = "Give the angle and scale for the object:";
    const int w = Width(prompt) + 25, x = (639 - w) / 2, y = (479 - 75) / 2;
    EXPECT_EQ(BoxDiff(x, y, x + w, y + 75), "");
    EXPECT_EQ(TextDiff(x + 10, y + 8, prompt, WHITE), "");
    EXPECT_EQ(TextDiff(x + 10, y + 26, "angle", BLACK), "");
    EXPECT_EQ(TextDiff(x + 180, y + 26, "scale", BLACK), "");
    EXPECT_EQ(TextDiff(x + 10, y + 58, "(0-359)", BLACK), "");
    EXPECT_EQ(TextDiff(x + 180, y + 58, "(0-999)", BLACK), "");
    // The angle is drawn as a field at rest, because the refused Enter left the scale being
    // edited.
    EXPECT_EQ(BoxDiff(x + 10, y + 38, x + 71, y + 51, true, 7), "");
    EXPECT_EQ(TextDiff(x + 14, y + 41, "45", BLACK), "");

    // Tab moves on just as Enter does from the first field; Enter on the last field with both
    // values in range closes the dialog and writes them back.
    Type("45 tab 50 enter");
    EXPECT_TRUE(AskTwoValues(-1, -1, "angle", "scale", 359, 999, &angle, &scale));
    EXPECT_EQ(angle, 45);
    EXPECT_EQ(scale, 50);
}
