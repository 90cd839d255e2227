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

// The box shared by ConfirmBox and NoticeBox: one or two white lines and a yellow prompt; waits
// for one key, or a click too when `clickAnswers` (then 0 for a click), and returns it.
uint16_t MessageBox(int16_t x, int16_t y, const char* line1, const char* line2, const char* prompt,
                    int16_t minimumWidth, bool clickAnswers) {
    HidePointer();
    int16_t w = std::max<int16_t>(minimumWidth, int16_t(strlen(line1)));
    if (line2) w = std::max<int16_t>(w, int16_t(strlen(line2)));
    int16_t h = line2 ? 53 : 43;
    if (x < 0) x = CentreIn(graphics.screenMaxX - 8 * w - 22);
    if (y < 0) y = CentreIn(graphics.screenMaxY - h);
    RaisedBox(x, y, int16_t(x + 8 * w + 22), int16_t(y + h));
    SetDrawColour(15);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", line1);
    if (line2) ScreenText(int16_t(x + 10), int16_t(y + 18), "%s", line2);
    SetDrawColour(14);
    ScreenText(int16_t(x + 10), int16_t(y + (line2 ? 38 : 28)), "%s", prompt);
    uint16_t key = clickAnswers ? ReadKeyOrClick() : ReadKey();
    ShowPointer();
    return key;
}

} // namespace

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
    static const char prompt[] = "Press Y to confirm, or any other key to cancel";
    // A click is no answer: it would count as "no" to whatever was asked.
    uint8_t c = KeyChar(MessageBox(x, y, line1, line2, prompt, int16_t(strlen(prompt)), false));
    return c == 'Y' || c == 'y' ? 1 : 0;
}

void NoticeBox(int16_t x, int16_t y, const char* line1, const char* line2) {
    MessageBox(x, y, line1, line2, "Press any key to continue...", 30, true);
}

void StatusBox(int16_t x, int16_t y, const char* format, ...) {
    char text[120];
    va_list args;
    va_start(args, format);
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
    RaisedBox(140, 220, 500, 260);
    SetDrawColour(4);
    ScreenText(150, 230, "This function is not implemented... Yet!");
    SetDrawColour(14);
    ScreenText(150, 245, "Press any key to return to the editor...");
    WarnTone();
    ReadKeyOrClick();
    ShowPointer();
}
