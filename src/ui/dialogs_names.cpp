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

} // namespace

void NameChooser(int16_t x, int16_t y, const char* title, int16_t count, const char* const* names,
                 int16_t rows, char* name, int16_t previewWidth, int16_t previewHeight,
                 PreviewCallback callback) {
    // Starting at 1 keeps the field usable with an empty list. This length also limits typing and
    // must fit the caller's buffer.
    int16_t longest = 1;
    for (int16_t i = 0; i < count; i++)
        longest = std::max(longest, int16_t(strlen(names[i])));
    ZeroFillAfterText(name, longest);
    // A long title widens the box: 20 characters give m of at least 8 and a width of 174, enough
    // for the 10-pixel margin and 160 pixels of title. For titles under 12 characters the
    // difference turns negative and the longest name decides.
    int16_t m = std::max(longest, int16_t(strlen(title) - 12));
    int16_t width = int16_t(8 * m + 110 + (previewWidth > 0 ? previewWidth + 10 : 0));
    int16_t height = previewHeight > 65 ? int16_t(previewHeight + 20) : int16_t(85);
    if (x < 0) x = CentreIn(graphics.screenMaxX - width);
    if (y < 0) y = CentreIn(graphics.screenMaxY - height);
    int16_t px = int16_t(x + 8 * m + 113), py = int16_t(y + 11);
    // The preview is clipped at the screen edge. With x = 0, m = 8 and a width of 256, px is 177
    // and the right edge would be 432; on a 320-pixel screen it becomes 319.
    int16_t qx = std::min(int16_t(px + previewWidth - 1), graphics.screenMaxX);
    int16_t qy = std::min(int16_t(py + previewHeight - 1), graphics.screenMaxY);

    RaisedBox(x, y, int16_t(x + width), int16_t(y + height));
    SunkenBox(int16_t(x + 10), int16_t(y + 28), int16_t(x + 101), int16_t(y + 41));
    SetDrawColour(0);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", title);
    // Two bars shifted by one pixel leave a grey edge at the top left and a black one at the
    // bottom right once the loop fills the inside.
    if (previewWidth > 0) {
        SetDrawColour(0);
        ScreenBar(px, py, int16_t(qx + 1), int16_t(qy + 1));
        SetDrawColour(8);
        ScreenBar(int16_t(px - 1), int16_t(py - 1), qx, qy);
    }

    bool first = true;
    for (;;) {
        // An empty list has no name to show or take: only Esc leaves it.
        int16_t i = count > 0 ? FirstNotLess(count, names, name) : int16_t(0);
        // The position is searched again from the text on each round, so the list follows the
        // typing. Enter is accepted only on an exact match.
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

        uint16_t key = ReadKey();
        uint8_t c = KeyChar(key);
        // Typing comes first. Any key clears `first`, so after a movement key new characters are
        // added to the name taken from the list instead of replacing it.
        if (EditTypedText(name, longest, key, &first)) continue;
        if (count == 0 && c != 27) {
            WarnTone();
        } else if (key == KEY_DOWN && i < count - 1) {
            TakeName(name, names[i + 1]);
        } else if (key == KEY_UP && i >= 1) {
            TakeName(name, names[i - 1]);
        } else if (key == KEY_PGDN && i < count - rows) {
            // A full page must remain: with 12 names and 5 rows, position 6 goes to 11, while
            // position 7 sounds the tone.
            TakeName(name, names[i + rows]);
        } else if (key == KEY_PGUP && i >= 1) {
            // A short page stops at the top: with 5 rows, position 8 goes to 3 and position 3 goes
            // to 0.
            TakeName(name, names[rows >= i ? 0 : i - rows]);
        } else if (key == KEY_END) {
            TakeName(name, names[count - 1]);
        } else if (key == KEY_HOME) {
            TakeName(name, names[0]);
        } else if (c == '\t') {
            // Tab completes a partial text to the name at the top of the list.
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
