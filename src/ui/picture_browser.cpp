// The picture browser of the texture and flat choosers: the pictures as a grid with their names.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/tones.h"
#include "level/level.h"
#include "platform/input.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/pictures.h"

namespace {

// Lets the user pick a name from a full-screen grid of pictures. Browse holds the state (the shown
// names, the selection, the first name on the page and the letters typed so far) and repeats one
// cycle: bring selection and page into range, draw, wait for one input, apply it. The grid's
// measures are worked out once and shared by drawing and by the hit test for clicks, so the two
// must stay in step. The list must be sorted, since jumps to a typed name use a binary search.
constexpr int16_t kTitleHeight = 14;
constexpr int16_t kNameHeight = 12;

struct BrowserKind {
    const char* title;
    int16_t pictureWidth, pictureHeight;
    PreviewCallback draw;
};

// Names taken from the level's 8-byte fields, which need not end in a zero.
bool SameName(const char* listed, const char (&field)[8]) {
    // The compare stops at 8 characters, so a full field needs no zero; a shorter name must end
    // where the field does, so "SKY1" does not match "SKY10".
    return strncmp(listed, field, 8) == 0 && (strlen(listed) >= 8 || field[strlen(listed)] == 0);
}

bool LevelUsesFlat(const char* name) {
    for (int16_t i = 0; i < level.sectorCount; i++)
        if (SameName(name, level.sectors[i].floorTexture) ||
            SameName(name, level.sectors[i].ceilingTexture))
            return true;
    return false;
}

bool LevelUsesWallTexture(const char* name) {
    for (int16_t i = 0; i < level.sidedefCount; i++) {
        const SideDef& s = level.sidedefs[i];
        if (SameName(name, s.upperTexture) || SameName(name, s.lowerTexture) ||
            SameName(name, s.normalTexture))
            return true;
    }
    return false;
}

struct Grid {
    int16_t cellWidth, cellHeight, columns, rows;
    int16_t Page() const { return int16_t(columns * rows); }
};

// Cells are at least 64 pixels wide, room for 8 characters of 8 pixels. Flats on a 320x200 screen:
// cells of 72x80, 320 / 72 = 4 columns, (200 - 14) / 80 = 2 rows, 8 to a page. At least one column
// and row remain on a small screen, as other code divides by columns.
Grid GridFor(const BrowserKind& kind) {
    Grid g;
    g.cellWidth = int16_t(std::max<int16_t>(kind.pictureWidth, 64) + 8);
    g.cellHeight = int16_t(kind.pictureHeight + kNameHeight + 4);
    g.columns = std::max<int16_t>(1, int16_t((graphics.screenMaxX + 1) / g.cellWidth));
    g.rows = std::max<int16_t>(1, int16_t((graphics.screenMaxY + 1 - kTitleHeight) / g.cellHeight));
    return g;
}

void DrawGrid(const BrowserKind& kind, const Grid& g, const std::vector<const char*>& shown,
              int top, int selected, bool usedOnly) {
    SetDrawColour(0);
    ScreenBar(0, 0, graphics.screenMaxX, graphics.screenMaxY);
    // The keys follow the title where the screen has room for them (not in 320x200).
    char title[96];
    snprintf(title, sizeof title, "%s%s - Enter or click: choose, U: %s, Esc: the list", kind.title,
             usedOnly ? " used by the level" : "", usedOnly ? "all" : "used only");
    // At 8 pixels a character the unfiltered flats title has 59 characters and needs 476 pixels:
    // it fits 640 but is cut to "Flats" at 320.
    if (int(strlen(title)) * 8 + 4 > graphics.screenMaxX + 1) *strstr(title, " - ") = 0;
    SetDrawColour(7);
    ScreenText(2, 2, "%s", title);
    if (shown.empty()) {
        ScreenText(2, kTitleHeight + 4, "The level uses none of these names.");
        return;
    }
    for (int k = 0; k < g.Page() && top + k < int(shown.size()); k++) {
        const int16_t x = int16_t(4 + (k % g.columns) * g.cellWidth);
        const int16_t y = int16_t(kTitleHeight + (k / g.columns) * g.cellHeight);
        const bool here = top + k == selected;
        if (here) {
            SetDrawColour(15);
            ScreenBar(int16_t(x - 2), int16_t(y - 2), int16_t(x + kind.pictureWidth + 1),
                      int16_t(y + kind.pictureHeight + kNameHeight));
            // Black again under the picture, because pictures with gaps or smaller than their area
            // would let the white frame show through.
            SetDrawColour(0);
            ScreenBar(x, y, int16_t(x + kind.pictureWidth - 1),
                      int16_t(y + kind.pictureHeight - 1));
        }
        // Wall textures are skipped while a key is waiting, so a held key moves on without
        // composing every page; the names are still written.
        kind.draw(x, y, int16_t(x + kind.pictureWidth - 1), int16_t(y + kind.pictureHeight - 1),
                  shown[size_t(top + k)]);
        SetDrawColour(here ? 0 : 7);
        ScreenText(x, int16_t(y + kind.pictureHeight + 1), "%s", shown[size_t(top + k)]);
    }
}

// What the browser waits for: a key, a press on a cell (its index on the page), a wheel step.
struct BrowserInput {
    uint16_t key = 0;
    int cell = -1;
    int16_t wheel = 0;
};

BrowserInput TakeBrowserInput(const BrowserKind& kind, const Grid& g) {
    BrowserInput in;
    if (!mouseAvailable) {
        in.key = ReadKey();
        return in;
    }
    // Browse keeps the pointer hidden while it draws. It is shown just for the wait and hidden
    // again before the next drawing.
    const bool hidden = MouseCounter() < 0;
    if (hidden) ShowPointer();
    for (;;) {
        InputEvent e;
        if (TakePointerEvent(&e)) {
            if (e.type == EVENT_WHEEL && e.wheel != 0) {
                in.wheel = e.wheel;
                break;
            }
            if (e.type != EVENT_BUTTON_DOWN || !(e.button & MOUSE_LEFT)) continue;
            // Flats at 320x200, a press at (80, 100): cx = 76 / 72 = 1, cy = 86 / 80 = 1, cell 1 *
            // 4 + 1 = 5. The left and top edges need their own test, because division rounds -1 /
            // 72 to 0. The gap to the right of a picture counts as no cell.
            const int cx = (e.x - 4) / g.cellWidth, cy = (e.y - kTitleHeight) / g.cellHeight;
            if (e.x < 4 || e.y < kTitleHeight || cx >= g.columns || cy >= g.rows ||
                (e.x - 4) % g.cellWidth > kind.pictureWidth)
                continue;
            in.cell = cy * g.columns + cx;
            break;
        }
        if (KeyIsNext()) {
            in.key = ReadKey();
            break;
        }
    }
    if (hidden) HidePointer();
    return in;
}

// The first shown name not less than `typed`, at most the last.
int FirstNotLess(const std::vector<const char*>& shown, const char* typed) {
    auto found = std::lower_bound(shown.begin(), shown.end(), typed,
                                  [](const char* a, const char* b) { return strcmp(a, b) < 0; });
    // For an empty list this gives -1, which the callers must bring back into range.
    return std::min<int>(int(found - shown.begin()), int(shown.size()) - 1);
}

// `name` needs 9 bytes and is written only when a picture is chosen; after Esc it is unchanged.
bool Browse(const BrowserKind& kind, bool (*used)(const char*), int16_t count,
            const char* const* names, char* name) {
    const Grid g = GridFor(kind);
    std::vector<const char*> all(names, names + count), shown = all;
    bool usedOnly = false;
    int selected = FirstNotLess(shown, name), top = 0;
    char typed[9] = {};
    HidePointer();
    for (;;) {
        // The key and wheel steps below move without checking the range; this puts the result
        // back, and gives 0 for an empty list.
        selected = std::clamp(selected, 0, std::max(0, int(shown.size()) - 1));
        // The page holds the selected picture, whole rows from the top.
        if (selected < top) top = selected - selected % g.columns;
        // With 4 columns and 2 rows, top 0 and selected 9: (9 / 4 - 2 + 1) * 4 = 4, so the page
        // holds 4 to 11 with the selection in its last row.
        if (selected >= top + g.Page()) top = (selected / g.columns - g.rows + 1) * g.columns;
        top = std::max(top, 0);
        DrawGrid(kind, g, shown, top, selected, usedOnly);
        const BrowserInput in = TakeBrowserInput(kind, g);
        if (in.cell >= 0) {
            // A press on an empty cell after the last name chooses nothing.
            if (top + in.cell >= int(shown.size())) continue;
            strcpy(name, shown[size_t(top + in.cell)]);
            WaitForButtonsUp(); // the release does nothing in the chooser's caller
            ShowPointer();
            return true;
        }
        if (in.wheel != 0) {
            // A positive wheel step goes up one row, towards the start of the list.
            selected -= in.wheel * g.columns;
            typed[0] = 0;
            continue;
        }
        const uint8_t c = KeyChar(in.key);
        const size_t length = strlen(typed);
        if (c == 27) {
            ShowPointer();
            return false;
        } else if (c == '\r' && !shown.empty()) {
            strcpy(name, shown[size_t(selected)]);
            ShowPointer();
            return true;
        } else if ((c == 'u' || c == 'U') && length == 0) {
            // U as the first letter switches the filter: letters after a first one jump.
            const char* at = shown.empty() ? name : shown[size_t(selected)];
            // The selection stays on the same name across the switch, or goes to the next one in
            // order if the filter has dropped it. With nothing shown, the name the browser was
            // opened with serves.
            char keep[9] = {};
            strncpy(keep, at, 8);
            usedOnly = !usedOnly;
            shown.clear();
            for (const char* n : all)
                if (!usedOnly || used(n)) shown.push_back(n);
            selected = shown.empty() ? 0 : FirstNotLess(shown, keep);
            top = 0;
        } else if (c > ' ' && c < 127 && length < 8 && !shown.empty()) {
            // Letters add up: "S" jumps to the first name from "S" on, a following "T" to the
            // first from "ST" on. The limit of 8 leaves room for the closing zero.
            typed[length] = char(c >= 'a' && c <= 'z' ? c - 32 : c);
            typed[length + 1] = 0;
            selected = FirstNotLess(shown, typed);
        } else if (in.key == KEY_RIGHT) {
            selected++;
        } else if (in.key == KEY_LEFT) {
            selected--;
        } else if (in.key == KEY_DOWN) {
            selected += g.columns;
        } else if (in.key == KEY_UP) {
            selected -= g.columns;
        } else if (in.key == KEY_PGDN) {
            selected += g.Page();
        } else if (in.key == KEY_PGUP) {
            selected -= g.Page();
        } else if (in.key == KEY_HOME) {
            selected = 0;
        } else if (in.key == KEY_END) {
            selected = int(shown.size()) - 1;
        } else {
            WarnTone();
        }
        // A name typed after a move starts anew.
        if (!(c > ' ' && c < 127)) typed[0] = 0;
    }
}

} // namespace

bool BrowseFlats(int16_t count, const char* const* names, char* name) {
    return Browse({"Flats", 64, 64, DrawFlatPreview}, LevelUsesFlat, count, names, name);
}

// Textures keep their own size: a smaller one leaves part of its 128x128 cell black, a larger one
// is cut off at the right and bottom.
bool BrowseWallTextures(int16_t count, const char* const* names, char* name) {
    return Browse({"Wall textures", 128, 128, DrawWallTexturePicture}, LevelUsesWallTexture, count,
                  names, name);
}
