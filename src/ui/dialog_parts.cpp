// Pieces shared by the menus and dialogs: the mouse around drawing, key tests, typed text.
#include "ui/dialog_parts.h"

#include <cstring>

#include "ui/mouse.h"

bool EditTypedText(char* text, int16_t limit, uint16_t key, bool* first) {
    uint8_t c = KeyChar(key);
    if (*first && c > 32) text[0] = 0;
    *first = false;
    size_t length = strlen(text);
    if (c > 32 && length < size_t(limit < 0 ? 0 : limit)) {
        if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
        text[length] = char(c);
        text[length + 1] = 0;
        return true;
    }
    if (c == '\b' && length > 0) {
        text[length - 1] = 0;
        return true;
    }
    return false;
}

void ZeroFillAfterText(char* text, int16_t limit) {
    for (int16_t i = int16_t(strlen(text)); i <= limit; i++)
        text[i] = 0;
}
