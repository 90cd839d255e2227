// Menus: numbered menus, hot-key menus and the pull-down menus of the editor's menu bar.
#include <cstdarg>
#include <cstring>

#include "platform/input.h"
#include "shell/fatal.h"
#include "shell/sound.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

constexpr int kMaxListedItems = 30;

// One item of a menu; numbered menus show "1".."9", "A".. in front of the text, hot-key menus
// show the hot-key character again in white, unavailable items (hotPos < 1) are dark grey.
void PaintMenuItem(int16_t x, int16_t yBase, int16_t i, const char* text, int16_t hotPos,
                   bool numbered) {
    HidePointer();
    int16_t ty = int16_t(yBase + 10 * i + 8);
    if (numbered) {
        ScreenText(int16_t(x + 26), ty, "- %s", text);
        SetDrawColour(15);
        if (i < 9)
            ScreenText(int16_t(x + 10), ty, "%d", i + 1);
        else
            ScreenText(int16_t(x + 10), ty, "%c", 'A' + i - 9);
    } else if (hotPos < 1) {
        SetDrawColour(8);
        ScreenText(int16_t(x + 10), ty, "%s", text);
    } else {
        ScreenText(int16_t(x + 10), ty, "%s", text);
        SetDrawColour(15);
        if (size_t(hotPos) <= strlen(text))
            ScreenText(int16_t(x + 8 * hotPos + 2), ty, "%c", text[hotPos - 1]);
    }
    ShowPointer();
}

struct Menu {
    int16_t x, y, count;
    int16_t itemsTop; // y + 24 with a title, y + 8 without
    const char* hotKeys;
    const char* const* texts;
    const int16_t* hotPos;
};

void PaintItem(const Menu& m, int16_t i, int16_t colour) {
    if (i < 0 || i >= m.count) return;
    SetDrawColour(colour);
    PaintMenuItem(m.x, int16_t(m.itemsTop - 8), i, m.texts[i], m.hotKeys ? m.hotPos[i] : 0,
                  m.hotKeys == nullptr);
}

// The item a key chooses at once: "1".."9", then "A".. for items 10 onward, then the hot keys.
// -1 when the key chooses nothing.
int16_t ItemOfKey(const Menu& m, uint16_t key) {
    uint8_t c = KeyChar(key);
    if (c >= '1' && c <= '9' && c - '1' < m.count) return int16_t(c - '1');
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z' && c - 'A' + 9 < m.count) return int16_t(c - 'A' + 9);
    if (m.hotKeys && c != 0)
        for (int16_t i = 0; i < m.count; i++)
            if (uint8_t(m.hotKeys[i]) == c) return i;
    return -1;
}

// Moves the highlight for a cursor key; false when the key is not one of them.
bool MoveHighlight(const Menu& m, uint16_t key, int16_t& index) {
    int16_t last = int16_t(m.count - 1);
    bool inside = index >= 0 && index <= last;
    switch (key) {
    case KEY_UP:
        index = inside && index > 0 ? int16_t(index - 1) : last;
        return true;
    case KEY_DOWN:
        index = inside && index < last ? int16_t(index + 1) : int16_t(0);
        return true;
    case KEY_HOME:
        index = 0;
        return true;
    case KEY_END:
        index = last;
        return true;
    case KEY_PGUP:
        index = index >= 5 ? int16_t(index - 5) : int16_t(0);
        if (index > last) index = last;
        return true;
    case KEY_PGDN:
        index = index >= 0 && index + 5 <= last ? int16_t(index + 5) : last;
        return true;
    default:
        return false;
    }
}

} // namespace

int16_t RunMenu(int16_t x, int16_t y, const char* title, int16_t count, const char* hotKeys,
                const char* const* texts, const int16_t* hotPos) {
    int16_t w = title ? int16_t(strlen(title) - 2) : int16_t(1);
    for (int16_t i = 0; i < count; i++)
        if (int16_t(strlen(texts[i])) > w) w = int16_t(strlen(texts[i]));
    int16_t extra = hotKeys ? 19 : 53;
    int16_t headAndFoot = title ? 28 : 12;
    int16_t widest = int16_t(graphics.screenMaxX - 8 * w - extra);
    if (x < 0) x = CentreIn(widest);
    if (y < 0) y = CentreIn(graphics.screenMaxY - 10 * count - headAndFoot);
    if (x > widest) x = widest;

    Menu m{x, y, count, int16_t(y + (title ? 24 : 8)), hotKeys, texts, hotPos};
    HidePointer();
    RaisedBox(x, y, int16_t(x + 8 * w + extra), int16_t(y + 10 * count + headAndFoot));
    if (title) {
        SetDrawColour(14);
        ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", title);
    }
    for (int16_t i = 0; i < count; i++)
        PaintItem(m, i, 0);
    ShowPointer();

    int16_t index = 0, shown = -1;
    int16_t buttons = 0, previousButtons = 0;
    bool cancelled = false;
    for (;;) {
        if (index != shown) {
            PaintItem(m, shown, 0);
            PaintItem(m, index, 15);
            shown = index;
        }
        if (mouseAvailable) {
            ReadMouse(&view.pointerX, &view.pointerY, &buttons);
            if (buttons & MOUSE_RIGHT) {
                cancelled = true;
                break;
            }
            if (buttons == MOUSE_LEFT && view.pointerX >= x && view.pointerX <= x + 8 * w + 53)
                index = int16_t((view.pointerY - m.itemsTop) / 10);
            bool released = buttons == 0 && (previousButtons & MOUSE_LEFT);
            previousButtons = buttons;
            if (released) break;
        }
        if (!KeyWaiting()) continue;
        uint16_t key = ReadKey();
        if (KeyChar(key) == '\r') break;
        if (KeyChar(key) == 27) {
            cancelled = true;
            break;
        }
        if (MoveHighlight(m, key, index)) continue;
        int16_t chosen = ItemOfKey(m, key);
        if (chosen >= 0) {
            index = chosen;
            break;
        }
        WarnTone();
    }
    if (cancelled || index < 0 || index >= count) return 0;
    return int16_t(index + 1);
}

int16_t NumberedMenu(int16_t x, int16_t y, const char* title, ...) {
    const char* texts[kMaxListedItems];
    int16_t count = 0;
    va_list args;
    va_start(args, title);
    while (count < kMaxListedItems) {
        const char* text = va_arg(args, const char*);
        if (!text) break;
        texts[count++] = text;
    }
    va_end(args);
    return RunMenu(x, y, title, count, nullptr, texts, nullptr);
}

int16_t PullDownMenu(int16_t x, int16_t y, ...) {
    const char* texts[kMaxListedItems];
    int16_t results[kMaxListedItems];
    char hotKeys[kMaxListedItems];
    int16_t hotPos[kMaxListedItems];
    int16_t count = 0;
    va_list args;
    va_start(args, y);
    while (count < kMaxListedItems) {
        const char* text = va_arg(args, const char*);
        if (!text) break;
        int result = va_arg(args, int), hotKey = va_arg(args, int), position = va_arg(args, int);
        if (result == 0 || hotKey == 0 || position == 0)
            FatalError("BUG: PullDownMenu() called with invalid arguments");
        texts[count] = text;
        results[count] = int16_t(result);
        hotKeys[count] = char(hotKey);
        hotPos[count] = int16_t(position);
        count++;
    }
    va_end(args);
    int16_t choice = RunMenu(x, y, nullptr, count, hotKeys, texts, hotPos);
    return choice == 0 ? int16_t(0) : results[choice - 1];
}
