// Message boxes: confirmation, notice, status and "not implemented", and Esc from a closed window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "dialog_screen.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

using Boxes = DialogScreen;

// These lengths set the smallest box: the confirm prompt has 46 characters. The notice prompt has
// 28, but a notice is at least 30 characters wide, as the expected widths below show.
constexpr const char* kConfirmPrompt = "Press Y to confirm, or any other key to cancel";
constexpr const char* kNoticePrompt = "Press any key to continue...";

} // namespace

// Each key must end the box at once, with nothing left in the queue and no warning tone, whether
// it means yes or no. Only the character decides, so Alt+Y counts as a refusal.
TEST_F(Boxes, ConfirmBoxTakesOnlyY) {
    const struct {
        uint16_t key;
        int16_t result;
    } cases[] = {{CharKeyCode('Y'), 1}, {CharKeyCode('y'), 1},
                 {CharKeyCode('n'), 0}, {CharKeyCode('1'), 0},
                 {KEY_ENTER, 0},        {KEY_ESC, 0},
                 {KEY_F1, 0},           {0x1500, 0}}; // Alt+Y: the Y key without its character
    for (const auto& c : cases) {
        PushKey(c.key);
        EXPECT_EQ(ConfirmBox(-1, -1, "Delete this?", nullptr), c.result) << std::hex << c.key;
        EXPECT_EQ(PendingInputEvents(), 0);
        EXPECT_EQ(WarnTones(), 0);
        NextCase();
    }
}

TEST_F(Boxes, ConfirmAndNoticeBoxesOnTheScreen) {
    const struct {
        bool confirm;
        const char *line1, *line2;
        int width; // characters
    } cases[] = {
        {true, "Delete this?", nullptr, 46},
        {true, "Delete this?", "It cannot be undone.", 46},
        {true, "A first line that is longer than the prompt of the box", "Short", 54},
        {false, "Nothing to do.", nullptr, 30},
        {false, "Short", "A second line longer than thirty", 32},
    };
    // The width is that of the longest line or the prompt, at 8 pixels a character plus 22 for the
    // margins. The key is queued beforehand, so the box is drawn, answered and left on the screen
    // for the pixel checks.
    for (const auto& c : cases) {
        PushKey(KEY_ENTER);
        if (c.confirm)
            ConfirmBox(-1, -1, c.line1, c.line2);
        else
            NoticeBox(-1, -1, c.line1, c.line2);
        // A question has a row of answer buttons under its prompt, 22 pixels high.
        int h = (c.line2 ? 53 : 43) + (c.confirm ? 22 : 0);
        // The one-line question gives h = 43 + 22 = 65, x = (639 - 368 - 22) / 2 = 124 and y =
        // (479 - 65) / 2 = 207.
        int x = (639 - 8 * c.width - 22) / 2, y = (479 - h) / 2;
        std::string what = c.line1;
        EXPECT_EQ(BoxDiff(x, y, x + 8 * c.width + 22, y + h), "") << what;
        EXPECT_EQ(TextDiff(x + 10, y + 8, c.line1, 15, 7), "") << what;
        if (c.line2) {
            EXPECT_EQ(TextDiff(x + 10, y + 18, c.line2, 15, 7), "") << what;
        }
        // A second text line pushes the prompt down by 10 pixels.
        EXPECT_EQ(TextDiff(x + 10, y + (c.line2 ? 38 : 28),
                           c.confirm ? kConfirmPrompt : kNoticePrompt, 14, 7),
                  "")
            << what;
        if (c.confirm) {
            // "Yes" (40 pixels) and "No" (32) 16 apart, centred, 6 above the bottom edge.
            const int left = (2 * x + 8 * c.width + 22 - 88) / 2, top = y + h - 22;
            // The second button starts 40 + 16 = 56 pixels after the first.
            for (int bx : {left, left + 56}) { // raised: white top edge, dark grey bottom edge
                EXPECT_EQ(Pixel(bx + 5, top), 15) << what;
                EXPECT_EQ(Pixel(bx + 5, y + h - 6), 8) << what;
            }
            EXPECT_EQ(TextDiff(left + 8, top + 4, "Yes", 0, 7), "") << what;
            EXPECT_EQ(TextDiff(left + 64, top + 4, "No", 0, 7), "") << what;
        }
        NextCase();
    }
}

TEST_F(Boxes, ABoxAskedForAtAPosition) {
    PushKey(KEY_SPACE);
    NoticeBox(5, 7, "Here", nullptr);
    // "Here" is shorter than the minimum, so the box is 30 characters (240 pixels) plus margins
    // wide, and 43 high: from y 7 to 50.
    EXPECT_EQ(BoxDiff(5, 7, 5 + 240 + 22, 50), "");
    EXPECT_EQ(TextDiff(15, 15, "Here", 15, 7), "");
}

TEST_F(Boxes, InTwoHundredFiftySixColoursTheSchemeIsTranslated) {
    StartGraphics(2);
    // Stops the test here if the mode did not start, since the colour numbers below hold only in
    // that mode.
    ASSERT_EQ(graphics.graphicsMode, -2);
    PushKey(KEY_ENTER);
    NoticeBox(0, 0, "Line", nullptr);
    EXPECT_EQ(TextDiff(10, 8, "Line", 4, 88), "") << "white is index 4, light grey 88";
    EXPECT_EQ(TextDiff(10, 28, kNoticePrompt, 231, 88), "") << "yellow is index 231";
}

TEST_F(Boxes, StatusBoxClearsTheScreenAndDoesNotWait) {
    // Fills the screen with a colour first, so that a black corner afterwards proves the clearing.
    SetDrawColour(12);
    ScreenBar(0, 0, 639, 479);
    // No key is queued: a box that waited would end the program for lack of input.
    StatusBox(-1, -1, "Reading %s (%d)...", "MAP07", 7);
    const std::string text = "Reading MAP07 (7)...";
    // The text has 20 characters, so w = 160 and both x and y come to 219.
    int w = 8 * int(text.size());
    int x = (639 - w - 40) / 2, y = (479 - 40) / 2;
    EXPECT_EQ(Pixel(0, 0), 0) << "the screen is cleared";
    EXPECT_EQ(BoxDiff(x, y, x + w + 40, y + 40), "");
    EXPECT_EQ(TextDiff(x + 20, y + 17, text, 0, 7), "");
    EXPECT_EQ(WarnTones(), 0);
}

TEST_F(Boxes, StatusBoxKeepsAtMost119Characters) {
    std::string longText(150, 'x');
    StatusBox(0, 0, "%s", longText.c_str());
    // 119 characters need 8 * 119 + 40 = 992 pixels, more than the 640 of the screen.
    EXPECT_EQ(BoxDiff(0, 0, 8 * 119 + 40, 40), "") << "the box runs off the screen";
    // From x 20, 77 characters end at 636; the 78th would no longer fit whole on the screen.
    EXPECT_EQ(TextDiff(20, 17, std::string(77, 'x'), 0, 7), "");
}

TEST_F(Boxes, NotYetBoxWarnsAndWaitsForAKey) {
    PushKey(CharKeyCode('q'));
    NotYetBox();
    // An empty queue shows that the box took the key itself rather than leaving it for the editor.
    EXPECT_EQ(PendingInputEvents(), 0);
    EXPECT_EQ(WarnTones(), 1);
    EXPECT_EQ(BoxDiff(140, 220, 500, 260), "");
    EXPECT_EQ(TextDiff(150, 230, "This function is not implemented... Yet!", 4, 7), "");
    EXPECT_EQ(TextDiff(150, 245, "Press any key to return to the editor...", 14, 7), "");
}

// A notice takes a click as a key; a question takes keys only, since a click would answer "no".
TEST_F(Boxes, AClickEndsANoticeAndAnswersNoQuestion) {
    // Exactly one field matters per event: a non-zero key makes it a key press, otherwise it is a
    // mouse event.
    struct Event {
        int16_t buttons;
        uint16_t key; // 0: a mouse event with these buttons
    };
    const struct {
        const char* what;
        bool heldBefore; // the left button was already down when the box opened
        std::vector<Event> events;
    } cases[] = {
        {"a left click", false, {{1, 0}, {0, 0}}},
        {"a right click", false, {{2, 0}, {0, 0}}},
        {"a click with two buttons", false, {{1, 0}, {3, 0}, {2, 0}, {0, 0}}},
        {"the release of a button held before is no click", true, {{0, 0}, {0, 'y'}}},
        {"a key pressed while the button is held", false, {{1, 0}, {0, 'y'}}},
    };
    for (const auto& c : cases) {
        for (int box = 0; box < 3; box++) {
            SCOPED_TRACE(std::string(c.what) + (box == 0   ? ", confirmation"
                                                : box == 1 ? ", notice"
                                                           : ", not yet"));
            // The press is read before the box opens, so the box finds the button down and gets
            // only the release. If that counted as a click, the notice would end early and leave
            // the key in the queue.
            if (c.heldBefore) {
                PushMouse(320, 240, MOUSE_LEFT);
                ReadMouse(nullptr, nullptr, nullptr);
            }
            bool typed = false;
            // All events are queued before the box opens. The place (320, 240) lies above the
            // answer buttons, so in the confirmation these clicks hit neither "Yes" nor "No".
            for (const Event& e : c.events)
                if (e.key)
                    PushKey(CharKeyCode(char(e.key))), typed = true;
                else
                    PushMouse(320, 240, e.buttons);
            // A click alone ends a notice but not a question, so the question needs a key to
            // finish.
            if (box == 0 && !typed) PushKey(CharKeyCode('y')); // the answer after the click
            if (box == 0)
                EXPECT_EQ(ConfirmBox(-1, -1, "Delete this?", nullptr), 1) << "answered by the key";
            else if (box == 1)
                NoticeBox(-1, -1, "Nothing to do.", nullptr);
            else
                NotYetBox();
            EXPECT_EQ(PendingInputEvents(), 0) << "the click is taken whole";
            NextCase();
        }
    }
}

TEST_F(Boxes, ClosingTheWindowAnswersLikeEsc) {
    const char* const names[] = {"MAP01", "MAP02"};
    const char* const items[] = {"One", "Two"};
    // Room for "MAP01.WAD" and its terminating zero.
    char name[10];
    int16_t value = 3;

    // Moves the highlight first, so the 0 shows that closing does not choose the highlighted item.
    PushKey(KEY_DOWN);
    PushWindowClose();
    EXPECT_EQ(RunMenu(-1, -1, "Menu", 2, nullptr, items, nullptr), 0);
    PushWindowClose();
    EXPECT_EQ(ConfirmBox(-1, -1, "Quit without saving?", nullptr), 0);
    PushWindowClose();
    NoticeBox(-1, -1, "Notice", nullptr);
    PushWindowClose();
    // -32767 is the answer for a cancelled number, well outside the allowed 0 to 10.
    EXPECT_EQ(AskNumberInRange(-1, -1, 0, 10, 5), -32767);
    PushWindowClose();
    // The field reports the key that ended it and puts the cancel value in the variable, replacing
    // the 3.
    EXPECT_EQ(NumberField(0, 0, &value, 0, 10), KEY_ESC);
    EXPECT_EQ(value, -32767);
    // The name is both the starting choice and the result, so it is filled again before each
    // dialog; cancelling empties it.
    strcpy(name, "MAP01");
    PushWindowClose();
    ChooseFromNames(-1, -1, "Level", 2, names, name);
    EXPECT_STREQ(name, "");
    strcpy(name, "MAP01.WAD");
    PushWindowClose();
    AskFileName(-1, -1, "Save as:", 9, name);
    EXPECT_STREQ(name, "");
    // Each dialog must have taken its one close event, or the next would have been cancelled by a
    // leftover.
    EXPECT_EQ(PendingInputEvents(), 0);
}

TEST_F(Boxes, ADialogWaitingWithoutInputStopsTheProgram) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run.
    EXPECT_EXIT(NoticeBox(-1, -1, "Waiting", nullptr),
                ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS), "no input left");
    EXPECT_EXIT(ConfirmBox(-1, -1, "Waiting", nullptr),
                ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS), "no input left");
    // A press without its release does not finish the notice: it goes on waiting and runs out of
    // input.
    PushMouse(10, 10, MOUSE_LEFT);
    EXPECT_EXIT(NoticeBox(-1, -1, "Waiting for the release", nullptr),
                ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS), "no input left");
}

TEST_F(Boxes, AClickOnAnAnswerButtonAnswers) {
    // The one-line question "Delete this?": 390 x 65 pixels at (124, 207); "Yes" from x 275 to
    // 315, "No" from 331 to 363, both from y 250 to 266.
    struct Click {
        int16_t downX, downY, upX, upY;
    };
    // A button answers only when the press and the release are both on it. Rows with a key are
    // clicks that must not answer, so the key decides; its answer is chosen to differ from what a
    // wrongly counted click would give wherever a button is involved.
    const struct {
        const char* what;
        std::vector<Click> clicks;
        const char* key; // typed after the clicks, or null
        int16_t answer;
    } cases[] = {
        {"Yes", {{290, 258, 290, 258}}, nullptr, 1},
        {"No", {{340, 258, 340, 258}}, nullptr, 0},
        {"on the box beside the buttons, then Y", {{200, 258, 200, 258}}, "y", 1},
        {"on the text, then N", {{150, 215, 150, 215}}, "n", 0},
        {"pressed on Yes, released beside it, then N", {{290, 258, 290, 240}}, "n", 0},
        {"pressed beside No, released on it, then Y", {{340, 240, 340, 258}}, "y", 1},
        {"pressed on No, released on Yes, then Y", {{340, 258, 290, 258}}, "y", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Click& k : c.clicks) {
            // Moves there with no button down first, so that the press is a change of the button
            // alone.
            PushMouse(k.downX, k.downY, 0);
            PushMouse(k.downX, k.downY, MOUSE_LEFT);
            PushMouse(k.upX, k.upY, 0);
        }
        if (c.key) PushText(c.key);
        EXPECT_EQ(ConfirmBox(-1, -1, "Delete this?", nullptr), c.answer);
        EXPECT_EQ(PendingInputEvents(), 0);
        NextCase();
    }
}

TEST_F(Boxes, AQuestionWithItsOwnAnswers) {
    PushMouse(0, 0, 0);
    // Two buttons of 104 and 160 pixels, 16 apart, centred in a box 57 characters wide.
    const char* prompt = "Press Y to return to the editor, or any other key to save";
    // Two text lines and a button row make the box 53 + 22 = 75 high. The numbers come to x = 80
    // and y = 202.
    const int16_t x = (639 - 8 * 57 - 22) / 2, y = (479 - 75) / 2;
    // 280 is 104 + 16 + 160, which gives left = (160 + 456 + 22 - 280) / 2 = 179.
    const int16_t left = int16_t((2 * x + 8 * 57 + 22 - 280) / 2);
    // The second button starts 104 + 16 = 120 pixels after the first; 40 more lands inside it, at
    // (339, 263).
    PushMouse(int16_t(left + 120 + 40), int16_t(y + 75 - 14), MOUSE_LEFT);
    PushMouse(int16_t(left + 120 + 40), int16_t(y + 75 - 14), 0);
    // The second button answers 0, just as "No" does.
    EXPECT_EQ(AskWithButtons(-1, -1, "Warning", "Second line", prompt, "Save anyway",
                             "Back to the editor"),
              0)
        << "the second button";
    EXPECT_EQ(TextDiff(x + 10, y + 38, prompt, 14, 7), "");
    EXPECT_EQ(TextDiff(left + 8, y + 75 - 18, "Save anyway", 0, 7), "");
    EXPECT_EQ(TextDiff(left + 128, y + 75 - 18, "Back to the editor", 0, 7), "")
        << "raised again once released";
}
