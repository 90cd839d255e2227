// The model's notices, questions and progress as the graphics screen shows them.
#include "ui/user_dialogs.h"

#include "base/tones.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Supplies the callbacks through which the model shows notices, asks questions and reports
// progress. Notices, questions and status texts go on to the dialog boxes. The progress callbacks
// draw directly, with the pointer hidden meanwhile, and do nothing in text mode. ProgressBox draws
// the frame and an empty meter; ProgressMeterAt then refills that meter and needs the same top.
void Notice(const char* line1, const char* line2) {
    NoticeBox(-1, -1, line1, line2);
}

bool Confirm(int16_t x, int16_t y, const char* line1, const char* line2) {
    return ConfirmBox(x, y, line1, line2) != 0;
}

void Status(const char* text) {
    // Passed through %s so that a percent sign in the text is not taken as a format.
    StatusBox(-1, -1, "%s", text);
}

void ProgressScreen() {
    if (graphics.graphicsMode == 0) return;
    HidePointer();
    ClearGraphicsScreen();
    ShowPointer();
}

// The meter of a progress box whose top is at `top`.
void Meter(int16_t top, float fraction) {
    // These corners must stay equal to those of the sunken box in ProgressBox.
    ProgressMeter(225, int16_t(top + 28), int16_t(graphics.screenMaxX - 10), int16_t(top + 48),
                  fraction);
}

void ProgressBox(int16_t top, const char* title) {
    if (graphics.graphicsMode == 0) return;
    HidePointer();
    int16_t right = graphics.screenMaxX;
    RaisedBox(218, top, right, int16_t(top + 55));
    SetDrawColour(15);
    ScreenText(225, int16_t(top + 10), "%s", title);
    SunkenBox(225, int16_t(top + 28), int16_t(right - 10), int16_t(top + 48));
    Meter(top, 0.0f);
    ShowPointer();
}

void ProgressMeterAt(int16_t top, float fraction) {
    if (graphics.graphicsMode == 0) return;
    HidePointer();
    Meter(top, fraction);
    ShowPointer();
}

void Counts(int16_t which, const BuildCounts& counts) {
    if (graphics.graphicsMode == 0) return;
    HidePointer();
    switch (which) {
    case COUNTS_VERTEXES:
        RaisedBox(0, 0, 203, 22);
        ScreenText(10, 8, "Number of Vertices: %d", counts.vertexes);
        break;
    case COUNTS_SIDEDEFS:
        RaisedBox(0, 30, 203, 52);
        ScreenText(10, 38, "Number of SideDefs: %d", counts.sidedefs);
        break;
    default:
        RaisedBox(0, 60, 203, 92);
        ScreenText(10, 68, "Number of Segs:     %d", counts.segs);
        ScreenText(10, 78, "Number of SSectors: %d", counts.ssectors);
        // Refills the meter of a box whose top is 0, to the right of the count boxes, which end at
        // x 203.
        Meter(0, counts.fraction);
        break;
    }
    ShowPointer();
}

} // namespace

// Filled by position, so the order must follow UserAnswerer's members.
const UserAnswerer dialogAnswerer = {Notice,         Confirm,     Status,          WarnTone,
                                     ProgressScreen, ProgressBox, ProgressMeterAt, Counts};
