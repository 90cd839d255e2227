// Menus: numbered menus, hot-key menus and the pull-down menus of the editor's menu bar.
#include <cstdarg>
#include <cstring>

#include "base/fatal.h"
#include "base/tones.h"
#include "platform/input.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

constexpr int kMaxListedItems = 30;

MenuBarLink* nextMenuLink = nullptr;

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
    int16_t x, y, right, bottom; // the box
    int16_t followRight;         // while the left button is held, the highlight follows the
                                 // pointer from x to here, 53 pixels past the text
    int16_t count;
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

bool InBox(const Menu& m, int16_t px, int16_t py) {
    return px >= m.x && px <= m.right && py >= m.y && py <= m.bottom;
}

// The item row under a pointer at height py, counted from 0; may lie outside the items.
int16_t RowAt(const Menu& m, int16_t py) {
    return int16_t((py - m.itemsTop) / 10);
}

bool IsItem(const Menu& m, int16_t index) {
    return index >= 0 && index < m.count;
}

// What the menu knows of the mouse between two readings.
struct MenuMouse {
    bool first = true;
    int16_t previous = 0; // buttons at the last reading
    int16_t lastX = 0, lastY = 0;
    bool openingPress = false; // the left button that opened the menu is still down
    bool pointed = false;      // during this press the highlight has followed onto an item
};

enum MouseOutcome { MOUSE_GOES_ON, MOUSE_CHOOSES, MOUSE_CANCELS };

// The pointer over another title of the menu bar the menu is tied to: the bar opens that menu.
bool MovedToOtherTitle(MenuBarLink* link, int16_t px, int16_t py) {
    if (!link || py > link->barBottom) return false;
    const int16_t title = link->titleAt(px);
    if (title < 0 || title == link->title) return false;
    link->move = MENU_BAR_TITLE;
    link->pointerX = px;
    return true;
}

// Left and Right in a menu tied to a bar go to the neighbouring menus.
bool MovedToNeighbour(MenuBarLink* link, uint16_t key) {
    if (!link || (key != KEY_LEFT && key != KEY_RIGHT)) return false;
    link->move = key == KEY_LEFT ? MENU_BAR_LEFT : MENU_BAR_RIGHT;
    return true;
}

// While the left button alone is held, the highlight follows the pointer, from the box's left
// edge to 53 pixels past the text; false when it does not.
bool FollowHeldButton(const Menu& m, MenuMouse* s, int16_t buttons, int16_t px, int16_t py,
                      int16_t* index) {
    if (buttons != MOUSE_LEFT || px < m.x || px > m.followRight) return false;
    *index = RowAt(m, py);
    if (IsItem(m, *index)) s->pointed = true;
    return true;
}

// One reading of the mouse while the menu is open. The button that opened the menu (a press on
// its title) leaves it open when released before the pointer reached an item, so a click opens
// it; pressed, dragged and released on an item, it chooses. A press outside the box, or the
// right button, closes the menu without a choice.
MouseOutcome FollowMouse(const Menu& m, MenuMouse* s, int16_t* index) {
    if (s->first) {
        s->first = false;
        LastMouseState(&s->lastX, &s->lastY, &s->previous);
        s->openingPress = (s->previous & MOUSE_LEFT) != 0;
        FollowHeldButton(m, s, s->previous, s->lastX, s->lastY, index);
    }
    int16_t buttons = 0, px = 0, py = 0;
    ReadMouseToPointer(&px, &py, &buttons);
    // A press that closes the menu is taken whole, its release too, so that it does nothing else
    // once the menu is gone.
    if (buttons & MOUSE_RIGHT) {
        WaitForButtonsUp();
        return MOUSE_CANCELS;
    }
    const bool pressed = (buttons & MOUSE_LEFT) && !(s->previous & MOUSE_LEFT);
    if (pressed && !InBox(m, px, py)) {
        WaitForButtonsUp();
        return MOUSE_CANCELS;
    }
    if (pressed) s->openingPress = false, s->pointed = false;
    if (FollowHeldButton(m, s, buttons, px, py, index)) {
    } else if (buttons == 0 && (px != s->lastX || py != s->lastY) && InBox(m, px, py) &&
               IsItem(m, RowAt(m, py))) {
        *index = RowAt(m, py); // the highlight follows a pointer moved over the items
    }
    const bool released = buttons == 0 && (s->previous & MOUSE_LEFT);
    s->previous = buttons, s->lastX = px, s->lastY = py;
    if (!released) return MOUSE_GOES_ON;
    const bool titleClick = s->openingPress && !s->pointed;
    s->openingPress = false;
    if (titleClick) return MOUSE_GOES_ON;
    if (IsItem(m, *index)) return MOUSE_CHOOSES;
    return InBox(m, px, py) ? MOUSE_GOES_ON : MOUSE_CANCELS;
}

} // namespace

void TieNextMenuToBar(MenuBarLink* link) {
    nextMenuLink = link;
}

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

    Menu m{x,
           y,
           int16_t(x + 8 * w + extra),
           int16_t(y + 10 * count + headAndFoot),
           int16_t(x + 8 * w + 53),
           count,
           int16_t(y + (title ? 24 : 8)),
           hotKeys,
           texts,
           hotPos};
    HidePointer();
    RaisedBox(x, y, m.right, m.bottom);
    if (title) {
        SetDrawColour(14);
        ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", title);
    }
    for (int16_t i = 0; i < count; i++)
        PaintItem(m, i, 0);
    ShowPointer();

    MenuBarLink* bar = nextMenuLink;
    nextMenuLink = nullptr;
    if (bar) bar->move = MENU_BAR_STAYS;
    int16_t startX = 0, startY = 0, startButtons = 0; // a pointer resting on a title opens nothing
    LastMouseState(&startX, &startY, &startButtons);
    int16_t index = 0, shown = -1;
    MenuMouse mouse;
    for (;;) {
        if (index != shown) {
            PaintItem(m, shown, 0);
            PaintItem(m, index, 15);
            shown = index;
        }
        if (mouseAvailable) {
            MouseOutcome outcome = FollowMouse(m, &mouse, &index);
            if (outcome == MOUSE_CANCELS) return 0;
            if (outcome == MOUSE_CHOOSES) break;
            int16_t px = 0, py = 0, buttons = 0;
            LastMouseState(&px, &py, &buttons);
            if ((px != startX || py != startY) && MovedToOtherTitle(bar, px, py)) return 0;
        }
        if (!KeyIsNext()) continue;
        uint16_t key = ReadKey();
        if (KeyChar(key) == '\r') break;
        if (KeyChar(key) == 27) return 0;
        if (MovedToNeighbour(bar, key)) return 0;
        if (MoveHighlight(m, key, index)) continue;
        int16_t chosen = ItemOfKey(m, key);
        if (chosen >= 0) {
            index = chosen;
            break;
        }
        WarnTone();
    }
    if (index < 0 || index >= count) return 0;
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

int16_t PullDownMenu(int16_t x, int y, ...) {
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
    int16_t choice = RunMenu(x, int16_t(y), nullptr, count, hotKeys, texts, hotPos);
    return choice == 0 ? int16_t(0) : results[choice - 1];
}
