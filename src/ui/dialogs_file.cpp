// The file-name question and its check of the name's form.
#include <algorithm>
#include <cstring>

#include "base/tones.h"
#include "platform/input.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

// Only the file's own name is held to 8 + 3 characters: the directories on the way to it
// already have the names they have, and either slash separates them.
bool ValidFileName(const char* name) {
    if (name[0] && name[1] == ':') name += 2;
    const char* part = name;
    for (const char* p = name; *p; p++)
        if (*p == '\\' || *p == '/') part = p + 1;
    int allowed = 8;
    for (const char* p = part; *p; p++) {
        if (*p == '.')
            allowed = 3;
        else if (--allowed < 0)
            return false;
    }
    return true;
}

void AskFileName(int16_t x, int16_t y, const char* title, int16_t maxLength, char* name) {
    HidePointer();
    ZeroFillAfterText(name, maxLength);
    int16_t f = std::min<int16_t>(maxLength, 20);
    int16_t w = int16_t(8 * std::max<int16_t>(f, int16_t(strlen(title))));
    if (x < 0) x = CentreIn(graphics.screenMaxX - w - 26);
    if (y < 0) y = CentreIn(graphics.screenMaxY - 50);
    RaisedBox(x, y, int16_t(x + w + 26), int16_t(y + 50));
    SunkenBox(int16_t(x + 10), int16_t(y + 28), int16_t(x + 8 * f + 15), int16_t(y + 41));
    SetDrawColour(0);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", title);

    bool first = true;
    for (;;) {
        bool valid = ValidFileName(name);
        SetDrawColour(0);
        ScreenBar(int16_t(x + 11), int16_t(y + 29), int16_t(x + 8 * f + 14), int16_t(y + 40));
        SetDrawColour(valid ? 15 : 7);
        int16_t length = int16_t(strlen(name));
        if (length > f) {
            // A bold "<" (drawn twice, two pixels apart) marks the hidden beginning.
            ScreenText(int16_t(x + 11), int16_t(y + 31), "<");
            ScreenText(int16_t(x + 13), int16_t(y + 31), "<%s",
                       name + length - std::max<int16_t>(int16_t(f - 1), 0));
        } else {
            ScreenText(int16_t(x + 13), int16_t(y + 31), "%s", name);
        }

        uint16_t key = ReadKey();
        uint8_t c = KeyChar(key);
        if (EditTypedText(name, maxLength, key, &first)) continue;
        if (c == '\r' && valid) break;
        if (c == 27) {
            name[0] = 0;
            break;
        }
        WarnTone();
    }
    ShowPointer();
}
