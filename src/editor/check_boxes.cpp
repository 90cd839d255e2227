// The boxes of the level checks: the statistics, "please wait" and "Verification failed:".
#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "base/tones.h"
#include "editor/checks.h"
#include "level/arrays.h"
#include "level/swap.h"
#include "objects/checks.h"
#include "platform/input.h"
#include "ui/colours.h"
#include "ui/dialog_parts.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Draws the message boxes of the level checks over the screen. A negative x or y is replaced, each
// on its own, by a centred one, worked out from the room left once the box's size is taken from
// the screen's. The pointer is hidden before each drawing and shown again after it. The statistics
// and the failure report then wait for a key, while the "please wait" box returns at once and
// stays on the screen during the work that follows.
int16_t Centred(int16_t position, int32_t room) {
    return position < 0 ? CentreIn(room) : position;
}

} // namespace

void ShowStatistics(int16_t x, int16_t y) {
    x = Centred(x, graphics.screenMaxX - 270);
    y = Centred(y, graphics.screenMaxY - 100);
    HidePointer();
    RaisedBox(x, y, int16_t(x + 270), int16_t(y + 100));
    SetDrawColour(WHITE);
    ScreenText(int16_t(x + 10), int16_t(y + 5), "Statistics");
    struct Line {
        ObjectType kind;
        const char* format;
    };
    static const Line lines[] = {{OT_THINGS, "Number of Things:   %4d (%lu K)"},
                                 {OT_VERTEXES, "Number of Vertices: %4d (%lu K)"},
                                 {OT_LINEDEFS, "Number of LineDefs: %4d (%lu K)"},
                                 {OT_SIDEDEFS, "Number of SideDefs: %4d (%lu K)"},
                                 {OT_SECTORS, "Number of Sectors:  %4d (%lu K)"}};
    for (int i = 0; i < 5; i++) {
        const int16_t count = LevelCount(lines[i].kind);
        // A kind that is swapped out is greyed, but its count and size are still shown.
        SetDrawColour(IsSwappedOut(lines[i].kind) ? DARK_GREY : BLACK);
        ScreenText(int16_t(x + 10), int16_t(y + 25 + 10 * i), lines[i].format, count,
                   (unsigned long)StatisticsKilobytes(count, lines[i].kind));
    }
    SetDrawColour(YELLOW);
    ScreenText(int16_t(x + 10), int16_t(y + 85), "Press any key to continue...");
    ShowPointer();
    ReadKey();
}

void ShowChecking(int16_t x, int16_t y) {
    x = Centred(x, graphics.screenMaxX - 172);
    y = Centred(y, graphics.screenMaxY - 30);
    HidePointer();
    RaisedBox(x, y, int16_t(x + 172), int16_t(y + 30));
    SetDrawColour(BLACK);
    ScreenText(int16_t(x + 10), int16_t(y + 5), "Checking objects...");
    ScreenText(int16_t(x + 10), int16_t(y + 15), "   Please wait");
    ShowPointer();
}

bool ReportFailure(int16_t x, int16_t y, const char* line1, const char* line2, bool fatal) {
    // The width is counted in characters of 8 pixels, and 44 is the length of the crash warning
    // below. That gives a box of 8 * 44 + 22 = 374 pixels, with 352 for the text; a longer line1
    // or line2 widens it.
    int16_t w = fatal ? 44 : 27;
    w = std::max<int16_t>(w, int16_t(strlen(line1)));
    if (line2) w = std::max<int16_t>(w, int16_t(strlen(line2)));
    const int16_t h = line2 ? 73 : 63;
    x = Centred(x, graphics.screenMaxX - 8 * w - 22);
    y = Centred(y, graphics.screenMaxY - h);
    const auto right = int16_t(x + 8 * w + 22), bottom = int16_t(y + h);
    const int16_t below = line2 ? 10 : 0; // the lines under the second one move down with it
    HidePointer();
    RaisedBox(x, y, right, bottom);
    SetDrawColour(RED);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "Verification failed:");
    WarnTone();
    SetDrawColour(WHITE);
    // The line goes through "%s" so that a percent sign in it is printed as it stands.
    ScreenText(int16_t(x + 10), int16_t(y + 18), "%s", line1);
    WriteLog("\t%s\n", line1);
    if (line2) {
        ScreenText(int16_t(x + 10), int16_t(y + 28), "%s", line2);
        WriteLog("\t%s\n", line2);
    }
    if (fatal) {
        ScreenText(int16_t(x + 10), int16_t(y + 28 + below),
                   "DOOM will crash if you play with this level.");
        SetDrawColour(YELLOW);
        ScreenText(int16_t(x + 10), int16_t(y + 48 + below), "Press any key to see the object");
        WriteLog("\n");
    } else {
        SetDrawColour(YELLOW);
        ScreenText(int16_t(x + 10), int16_t(y + 38 + below), "Press Esc to see the object,");
        ScreenText(int16_t(x + 10), int16_t(y + 48 + below), "or any other key to continue");
    }
    ShowPointer();
    const bool escape = KeyChar(ReadKey()) == 27;
    // The same rectangle is painted over, so the old message is gone while the caller carries on.
    // After Esc the report is left standing.
    if (!escape) {
        HidePointer();
        RaisedBox(x, y, right, bottom);
        SetDrawColour(BLACK);
        // Roughly centres the 26 characters, 208 pixels: with w = 44 the text starts at x + 82 and
        // leaves 84 to its right.
        ScreenText(int16_t(x + 4 * w - 94), int16_t(y + 28), "Verifying other objects...");
        ShowPointer();
    }
    return escape;
}
