// The name chooser over a sorted list, with an optional picture preview.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/tones.h"
#include "platform/input.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// The first name not less than the typed one in byte order, at most the last name.
int16_t FirstNotLess(int16_t count, const char* const* names, const char* typed) {
    // The binary search relies on the names being sorted by strcmp; in any other order it may
    // settle on the wrong name.
    const char* const* found = std::lower_bound(
        names, names + count, typed, [](const char* a, const char* b) { return strcmp(a, b) < 0; });
    // Text beyond the last name gives the past-the-end position, which is pulled back to the last
    // name. The count must be above 0, or the result would be -1.
    return int16_t(std::min<std::ptrdiff_t>(found - names, count - 1));
}

void TakeName(char* name, const char* listed) {
    strcpy(name, listed);
}

// Names a wheel step scrolls the list by.
constexpr int16_t kWheelNames = 3;

// What the chooser waits for: a key, or the mouse on its list (a press on a listed row, a wheel
// step). Other pointer events pass.
struct ChooserInput {
    uint16_t key = 0;
    int16_t row = -1;     // the listed row pressed on, from 0
    bool confirm = false; // the press was the second of a double click
    int16_t wheel = 0;
};

struct ListArea {
    int16_t x0, y0, x1, rows;
};

ChooserInput TakeChooserInput(const ListArea& list) {
    ChooserInput in;
    for (;;) {
        InputEvent e;
        if (TakePointerEvent(&e)) {
            if (e.type == EVENT_WHEEL && e.wheel != 0) {
                in.wheel = e.wheel;
                return in;
            }
            const bool onList = e.x >= list.x0 && e.x <= list.x1 && e.y >= list.y0 &&
                                e.y < list.y0 + 10 * list.rows;
            if (e.type == EVENT_BUTTON_DOWN && (e.button & MOUSE_LEFT) && onList) {
                in.row = int16_t((e.y - list.y0) / 10);
                in.confirm = e.clicks >= 2;
                return in;
            }
            continue;
        }
        if (KeyIsNext()) {
            in.key = ReadKey();
            return in;
        }
    }
}

// The pointer shows while the chooser waits (its callers hide it around the drawing).
ChooserInput WaitForChooserInput(const ListArea& list) {
    ChooserInput in;
    if (!mouseAvailable) {
        in.key = ReadKey();
        return in;
    }
    const bool hidden = MouseCounter() < 0;
    if (hidden) ShowPointer();
    in = TakeChooserInput(list);
    if (hidden) HidePointer();
    return in;
}

} // namespace

void NameChooser(int16_t x, int16_t y, const char* title, int16_t count, const char* const* names,
                 int16_t rows, char* name, int16_t previewWidth, int16_t previewHeight,
                 PreviewCallback callback, BrowseCallback browse) {
    int16_t longest = 1;
    for (int16_t i = 0; i < count; i++)
        longest = std::max(longest, int16_t(strlen(names[i])));
    ZeroFillAfterText(name, longest);
    int16_t m = std::max(longest, int16_t(strlen(title) - 12));
    int16_t width = int16_t(8 * m + 110 + (previewWidth > 0 ? previewWidth + 10 : 0));
    int16_t height = previewHeight > 65 ? int16_t(previewHeight + 20) : int16_t(85);
    if (x < 0) x = CentreIn(graphics.screenMaxX - width);
    if (y < 0) y = CentreIn(graphics.screenMaxY - height);
    int16_t px = int16_t(x + 8 * m + 113), py = int16_t(y + 11);
    int16_t qx = std::min(int16_t(px + previewWidth - 1), graphics.screenMaxX);
    int16_t qy = std::min(int16_t(py + previewHeight - 1), graphics.screenMaxY);

    const auto drawBox = [&] {
        RaisedBox(x, y, int16_t(x + width), int16_t(y + height));
        SunkenBox(int16_t(x + 10), int16_t(y + 28), int16_t(x + 101), int16_t(y + 41));
        SetDrawColour(0);
        ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", title);
        if (previewWidth > 0) {
            SetDrawColour(0);
            ScreenBar(px, py, int16_t(qx + 1), int16_t(qy + 1));
            SetDrawColour(8);
            ScreenBar(int16_t(px - 1), int16_t(py - 1), qx, qy);
        }
    };
    drawBox();

    bool first = true;
    for (;;) {
        // An empty list has no name to show or take: only Esc leaves it.
        int16_t i = count > 0 ? FirstNotLess(count, names, name) : int16_t(0);
        bool exact = count > 0 && strcmp(name, names[i]) == 0;
        SetDrawColour(7);
        ScreenBar(int16_t(x + 110), int16_t(y + 30), int16_t(x + 8 * longest + 110),
                  int16_t(y + 10 * rows + 30));
        SetDrawColour(0);
        for (int16_t j = 0; j < rows && i + j < count; j++)
            ScreenText(int16_t(x + 110), int16_t(y + 30 + 10 * j), "%s", names[i + j]);
        SetDrawColour(0);
        ScreenBar(int16_t(x + 11), int16_t(y + 29), int16_t(x + 100), int16_t(y + 40));
        SetDrawColour(exact ? 15 : 7);
        ScreenText(int16_t(x + 13), int16_t(y + 31), "%s", name);
        if (callback) {
            SetDrawColour(0);
            ScreenBar(px, py, qx, qy);
            callback(px, py, qx, qy, name);
        }

        const ChooserInput in = WaitForChooserInput(
            {int16_t(x + 110), int16_t(y + 30), int16_t(x + 8 * longest + 110), rows});
        if (in.row >= 0 || in.wheel != 0) {
            // A name taken with the mouse is browsed to: typing then starts a new name.
            first = true;
            if (count == 0) continue;
            // The first click of a double click took its name, and the list then starts with
            // it: the second chooses that name, as Enter.
            // Its release is taken too, so that it does nothing in the dialog under the chooser.
            if (in.confirm && exact) {
                WaitForButtonsUp();
                return;
            }
            if (in.wheel != 0) {
                const int16_t to = int16_t(i - kWheelNames * in.wheel);
                TakeName(name, names[std::clamp<int16_t>(to, 0, int16_t(count - 1))]);
            } else if (i + in.row < count) {
                TakeName(name, names[i + in.row]);
            }
            continue;
        }
        const uint16_t key = in.key;
        uint8_t c = KeyChar(key);
        if (key == KEY_CTRL_B && browse && count > 0) {
            if (browse(count, names, name)) return;
            // The grid covered the screen: the chooser stands alone until its caller repaints.
            SetDrawColour(0);
            ScreenBar(0, 0, graphics.screenMaxX, graphics.screenMaxY);
            drawBox();
            first = true;
            continue;
        }
        if (EditTypedText(name, longest, key, &first)) continue;
        // After browsing with the cursor keys, a typed character starts a new name.
        const bool browsing = key == KEY_DOWN || key == KEY_UP || key == KEY_PGDN ||
                              key == KEY_PGUP || key == KEY_END || key == KEY_HOME;
        if (browsing) first = true;
        if (count == 0 && c != 27) {
            WarnTone();
        } else if (key == KEY_DOWN && i < count - 1) {
            TakeName(name, names[i + 1]);
        } else if (key == KEY_UP && i >= 1) {
            TakeName(name, names[i - 1]);
        } else if (key == KEY_PGDN && i < count - rows) {
            TakeName(name, names[i + rows]);
        } else if (key == KEY_PGUP && i >= 1) {
            TakeName(name, names[rows >= i ? 0 : i - rows]);
        } else if (key == KEY_END) {
            TakeName(name, names[count - 1]);
        } else if (key == KEY_HOME) {
            TakeName(name, names[0]);
        } else if (c == '\t') {
            TakeName(name, names[i]);
        } else if (c == '\r' && exact) {
            return;
        } else if (c == 27) {
            name[0] = 0;
            return;
        } else {
            WarnTone();
        }
    }
}

void ChooseFromNames(int16_t x, int16_t y, const char* title, int16_t count,
                     const char* const* names, char* name) {
    HidePointer();
    // Five rows fit the smallest box height, and the null callback leaves out the preview.
    NameChooser(x, y, title, count, names, 5, name, 0, 0, nullptr);
    ShowPointer();
}
