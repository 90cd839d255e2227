// Message boxes: the yes/no confirmation, the notice, the status message, "not implemented".
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/tones.h"
#include "platform/input.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

constexpr const char* kConfirmPrompt = "Press Y to confirm, or any other key to cancel";

// The box of ConfirmBox, NoticeBox and AskWithButtons: one or two white lines, a yellow prompt
// and, for a question, a row of answer buttons below it.
struct MessageLayout {
    int16_t x, y, right, bottom;
    int16_t promptY;
};

MessageLayout PlaceMessage(int16_t x, int16_t y, const char* line1, const char* line2,
                           int16_t minimumWidth, int16_t buttonsHeight) {
    int16_t w = std::max<int16_t>(minimumWidth, int16_t(strlen(line1)));
    if (line2) w = std::max<int16_t>(w, int16_t(strlen(line2)));
    const int16_t h = int16_t((line2 ? 53 : 43) + buttonsHeight);
    if (x < 0) x = CentreIn(graphics.screenMaxX - 8 * w - 22);
    if (y < 0) y = CentreIn(graphics.screenMaxY - h);
    return {x, y, int16_t(x + 8 * w + 22), int16_t(y + h), int16_t(y + (line2 ? 38 : 28))};
}

void PaintMessage(const MessageLayout& box, const char* line1, const char* line2,
                  const char* prompt) {
    RaisedBox(box.x, box.y, box.right, box.bottom);
    SetDrawColour(15);
    ScreenText(int16_t(box.x + 10), int16_t(box.y + 8), "%s", line1);
    if (line2) ScreenText(int16_t(box.x + 10), int16_t(box.y + 18), "%s", line2);
    SetDrawColour(14);
    ScreenText(int16_t(box.x + 10), box.promptY, "%s", prompt);
}

// The box shared by ConfirmBox and NoticeBox: waits for one key, or a click (then 0).
uint16_t MessageBox(int16_t x, int16_t y, const char* line1, const char* line2, const char* prompt,
                    int16_t minimumWidth) {
    HidePointer();
    PaintMessage(PlaceMessage(x, y, line1, line2, minimumWidth, 0), line1, line2, prompt);
    uint16_t key = ReadKeyOrClick();
    ShowPointer();
    return key;
}

// The answer buttons of a question: a row of raised boxes centred under the prompt.
constexpr int16_t kButtonsRow = 22; // the height the row adds to the box
constexpr int16_t kButtonGap = 16;

struct AnswerButton {
    const char* label;
    int16_t x0, y0, x1, y1;
};

int16_t ButtonWidth(const char* label) {
    return int16_t(8 * strlen(label) + 16);
}

void PlaceButtons(const MessageLayout& box, AnswerButton (&buttons)[2]) {
    const int16_t total =
        int16_t(ButtonWidth(buttons[0].label) + kButtonGap + ButtonWidth(buttons[1].label));
    int16_t x = int16_t((box.x + box.right - total) / 2);
    for (AnswerButton& b : buttons) {
        b.x0 = x, b.x1 = int16_t(x + ButtonWidth(b.label));
        b.y0 = int16_t(box.bottom - kButtonsRow), b.y1 = int16_t(box.bottom - 6);
        x = int16_t(b.x1 + kButtonGap);
    }
}

// Raised while free, sunken while the left button is held down on it.
void PaintButton(const AnswerButton& b, bool pressed) {
    HidePointer();
    if (pressed)
        SunkenBox(b.x0, b.y0, b.x1, b.y1);
    else
        RaisedBox(b.x0, b.y0, b.x1, b.y1);
    SetDrawColour(pressed ? 15 : 0);
    ScreenText(int16_t(b.x0 + 8), int16_t(b.y0 + 4), "%s", b.label);
    ShowPointer();
}

int16_t ButtonAt(const AnswerButton (&buttons)[2], int16_t x, int16_t y) {
    for (int16_t i = 0; i < 2; i++)
        if (x >= buttons[i].x0 && x <= buttons[i].x1 && y >= buttons[i].y0 && y <= buttons[i].y1)
            return i;
    return -1;
}

// Waits for a key (returned, with *button -1) or a click of the left button on an answer button
// (pressed and released on the same one: its index in *button, and 0). Other clicks do nothing.
uint16_t ReadKeyOrAnswerButton(const AnswerButton (&buttons)[2], int16_t* button) {
    *button = -1;
    if (!mouseAvailable) return ReadKey();
    int16_t pressed = -1;
    for (;;) {
        InputEvent e;
        if (TakePointerEvent(&e)) {
            if (!(e.button & MOUSE_LEFT)) continue;
            const int16_t at = ButtonAt(buttons, e.x, e.y);
            if (e.type == EVENT_BUTTON_DOWN) {
                pressed = at;
                if (at >= 0) PaintButton(buttons[at], true);
            } else if (e.type == EVENT_BUTTON_UP && pressed >= 0) {
                PaintButton(buttons[pressed], false);
                if (at == pressed) return *button = at, 0;
                pressed = -1;
            }
            continue;
        }
        if (KeyIsNext()) return ReadKey();
    }
}

} // namespace

int16_t AskWithButtons(int16_t x, int16_t y, const char* line1, const char* line2,
                       const char* prompt, const char* yesButton, const char* noButton) {
    HidePointer();
    const MessageLayout box =
        PlaceMessage(x, y, line1, line2, int16_t(strlen(prompt)), kButtonsRow);
    PaintMessage(box, line1, line2, prompt);
    AnswerButton buttons[2] = {{yesButton, 0, 0, 0, 0}, {noButton, 0, 0, 0, 0}};
    PlaceButtons(box, buttons);
    for (const AnswerButton& b : buttons)
        PaintButton(b, false);
    int16_t button = -1;
    const uint8_t c = KeyChar(ReadKeyOrAnswerButton(buttons, &button));
    ShowPointer();
    if (button >= 0) return button == 0 ? 1 : 0;
    return c == 'Y' || c == 'y' ? 1 : 0;
}

uint16_t ReadKeyOrClick() {
    if (!mouseAvailable) return ReadKey();
    // Buttons already down when the wait began belong to what came before it.
    int16_t x = 0, y = 0, earlier = 0, buttons = 0;
    LastMouseState(&x, &y, &earlier);
    bool pressed = false;
    for (;;) {
        ReadMouse(&x, &y, &buttons);
        if (buttons & ~earlier) pressed = true;
        earlier = int16_t(earlier & buttons);
        if (pressed && buttons == 0) return 0;
        if (KeyIsNext()) return ReadKey();
    }
}

int16_t ConfirmBox(int16_t x, int16_t y, const char* line1, const char* line2) {
    return AskWithButtons(x, y, line1, line2, kConfirmPrompt, "Yes", "No");
}

void NoticeBox(int16_t x, int16_t y, const char* line1, const char* line2) {
    MessageBox(x, y, line1, line2, "Press any key to continue...", 30);
}

void StatusBox(int16_t x, int16_t y, const char* format, ...) {
    char text[120];
    va_list args;
    va_start(args, format);
    // Longer text is cut to fit, and the box is measured from the cut text.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    int16_t length = int16_t(strlen(text));
    HidePointer();
    ClearGraphicsScreen();
    if (x < 0) x = CentreInUnsigned(graphics.screenMaxX - 8 * length - 40);
    if (y < 0) y = CentreIn(graphics.screenMaxY - 40);
    RaisedBox(x, y, int16_t(x + 8 * length + 40), int16_t(y + 40));
    SetDrawColour(0);
    ScreenText(int16_t(x + 20), int16_t(y + 17), "%s", text);
    ShowPointer();
}

void NotYetBox() {
    HidePointer();
    // The position is fixed in pixels here, unlike the other boxes, which can centre themselves.
    RaisedBox(140, 220, 500, 260);
    SetDrawColour(4);
    ScreenText(150, 230, "This function is not implemented... Yet!");
    SetDrawColour(14);
    ScreenText(150, 245, "Press any key to return to the editor...");
    WarnTone();
    ReadKeyOrClick();
    ShowPointer();
}
