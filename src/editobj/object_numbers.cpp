// The small dialogs that ask for object numbers and pairs of values.
#include "editobj/object_numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/tones.h"
#include "names/names.h"
#include "objects/selection.h"
#include "platform/input.h"
#include "ui/colours.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Every character counts as 8 pixels, so a prompt of 40 characters takes 320. The dialogs add 25
// to this: 10 for the left margin at which they print and 15 on the right.
int16_t TextWidth(const char* text) {
    return int16_t(8 * strlen(text));
}

// The two-number dialog: two values edited in boxes side by side, each from 0 to its maximum.
struct TwoNumbers {
    // The corner after PlaceBox has centred it, since the boxes are drawn at these coordinates as
    // they stand.
    int16_t x, y;
    int16_t boxTop; // relative to y
    // The lower limit is 0 for both values, so only the upper ones are kept.
    int16_t max[2];
    // Working copies: the callers store them back only when EditTwoNumbers returns true, so Esc
    // leaves the callers' variables unchanged.
    int16_t value[2];
};

// Decides both the colour in PaintValues and whether Enter may end the dialog, so a value drawn in
// grey is one that blocks the way out.
bool InRange(const TwoNumbers& d, int i) {
    return d.value[i] >= 0 && d.value[i] <= d.max[i];
}

// The labels in AskTwoVertexes and AskTwoValues are printed at the same offsets, 10 and 180, and
// have to move along with these.
int16_t BoxX(const TwoNumbers& d, int i) {
    return int16_t(d.x + (i == 0 ? 10 : 180));
}

void PaintValues(const TwoNumbers& d) {
    const int16_t top = int16_t(d.y + d.boxTop);
    for (int i = 0; i < 2; i++) {
        RaisedBox(BoxX(d, i), top, int16_t(BoxX(d, i) + 61), int16_t(top + 13));
        SetDrawColour(InRange(d, i) ? BLACK : DARK_GREY);
        ScreenText(int16_t(BoxX(d, i) + 4), int16_t(top + 3), "%d", d.value[i]);
    }
}

// Left, Right, Tab and Shift+Tab switch between the values; Enter on the first goes to the
// second, Enter on the second ends the dialog when both are valid. False after Esc.
bool EditTwoNumbers(TwoNumbers& d) {
    int active = 0;
    // Both boxes are painted again on each pass, so that a value just left gets the colour that
    // fits its new contents before the other one is edited.
    for (;;) {
        PaintValues(d);
        const uint16_t key = NumberField(BoxX(d, active), int16_t(d.y + d.boxTop), &d.value[active],
                                         0, d.max[active]);
        if (key == KEY_LEFT || key == KEY_RIGHT || KeyChar(key) == '\t' || key == KEY_SHIFT_TAB) {
            // With two values, left and right come to the same thing: 1 - active turns 0 into 1
            // and 1 into 0.
            active = 1 - active;
        } else if (KeyChar(key) == 27) {
            return false;
        } else if (KeyChar(key) == '\r' && active == 0) {
            // The first value is not checked here; a bad one is caught by the Enter on the second,
            // which tests both.
            active = 1;
        } else if (KeyChar(key) == '\r' && InRange(d, 0) && InRange(d, 1)) {
            return true;
        } else {
            // Also reached by Enter on the second value while either is out of range, such as 40
            // where the maximum is 32. The loop then goes on with the same value active.
            WarnTone();
        }
    }
}

// A box of the size given, centred on each axis that asks for it.
void PlaceBox(int16_t* x, int16_t* y, int16_t width, int16_t height) {
    // Has to run before anything is drawn, because the callers derive all their positions from x
    // and y. The axes are independent: a box may be centred across and still keep the row it was
    // given.
    if (*x < 0) *x = CentreIn(graphics.screenMaxX - width);
    if (*y < 0) *y = CentreIn(graphics.screenMaxY - height);
}

} // namespace

int16_t AskObjectNumber(int16_t x, int16_t y, ObjectType kind, int16_t initial) {
    char prompt[80];
    const int16_t last = LastObjectNumber(kind);
    snprintf(prompt, sizeof prompt, "Enter a %s number between 0 and %d:", ObjectKindName(kind),
             last);
    return AskNumberWithPrompt(x, y, prompt, 0, last, initial);
}

int16_t AskObjectReference(int16_t x, int16_t y, ObjectType kind, bool allowNone, int16_t initial) {
    char prompt[80];
    const int16_t last = LastObjectNumber(kind);
    // With allowNone the sentence runs on in a second line, "or -1 for none:", hence the comma in
    // place of the colon.
    snprintf(prompt, sizeof prompt, "Enter a %s number between 0 and %d%c", ObjectKindName(kind),
             last, allowNone ? ',' : ':');
    // The longer line of the warning has 40 characters, so the box is never narrower than 345
    // pixels, however short the prompt is.
    const int16_t width = int16_t(std::max<int16_t>(TextWidth(prompt), 8 * 40) + 25);
    const int16_t noneLine = allowNone ? 10 : 0; // the "or -1" line moves what follows down
    PlaceBox(&x, &y, width, int16_t(75 + noneLine));
    HidePointer();
    RaisedBox(x, y, int16_t(x + width), int16_t(y + 75 + noneLine));
    SetDrawColour(WHITE);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", prompt);
    if (allowNone) ScreenText(int16_t(x + 10), int16_t(y + 18), "or -1 for none:");
    SetDrawColour(RED);
    ScreenText(int16_t(x + 10), int16_t(y + 50 + noneLine),
               "Warning: modifying the cross-references");
    ScreenText(int16_t(x + 10), int16_t(y + 60 + noneLine),
               "between some objects may crash the game.");
    const int16_t number = NumberFieldUntilDone(int16_t(x + 10), int16_t(y + 28 + noneLine),
                                                int16_t(allowNone ? -1 : 0), last, initial);
    ShowPointer();
    return number;
}

bool AskTwoVertexes(int16_t x, int16_t y, const char* title, int16_t* start, int16_t* end) {
    char prompt[80];
    const int16_t count = LastObjectNumber(OT_VERTEXES) + 1;
    snprintf(prompt, sizeof prompt, "Enter two numbers between 0 and %d:", count - 1);
    // Title and prompt are both printed from the left margin, so the longer of them sets the
    // width.
    const int16_t width = int16_t(std::max(TextWidth(title), TextWidth(prompt)) + 25);
    PlaceBox(&x, &y, width, 75);
    HidePointer();
    RaisedBox(x, y, int16_t(x + width), int16_t(y + 75));
    SetDrawColour(BLACK);
    ScreenText(int16_t(x + 10), int16_t(y + 36), "From this Vertex");
    ScreenText(int16_t(x + 180), int16_t(y + 36), "To this Vertex");
    SetDrawColour(WHITE);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", title);
    ScreenText(int16_t(x + 10), int16_t(y + 18), "%s", prompt);
    const int16_t last = int16_t(count - 1);
    // Both values share one maximum, and nothing here stops the user from giving the same Vertex
    // twice; a caller that needs two different ones must check.
    TwoNumbers d{x, y, 48, {last, last}, {*start, *end}};
    const bool done = EditTwoNumbers(d);
    if (done) {
        *start = d.value[0];
        *end = d.value[1];
    }
    ShowPointer();
    return done;
}

bool AskTwoValues(int16_t x, int16_t y, const char* firstLabel, const char* secondLabel,
                  int16_t firstMax, int16_t secondMax, int16_t* first, int16_t* second) {
    char prompt[120];
    snprintf(prompt, sizeof prompt, "Give the %s and %s for the object:", firstLabel, secondLabel);
    // The fixed words of the prompt alone make 30 characters, or 265 pixels with the margins, so
    // the second value box, which ends at 241, fits whatever the labels are.
    const int16_t width = int16_t(TextWidth(prompt) + 25);
    PlaceBox(&x, &y, width, 75);
    HidePointer();
    RaisedBox(x, y, int16_t(x + width), int16_t(y + 75));
    SetDrawColour(WHITE);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", prompt);
    SetDrawColour(BLACK);
    ScreenText(int16_t(x + 10), int16_t(y + 26), "%s", firstLabel);
    ScreenText(int16_t(x + 180), int16_t(y + 26), "%s", secondLabel);
    // The prompt names no range and the two maximums may differ, so each limit is printed below
    // its own box.
    ScreenText(int16_t(x + 10), int16_t(y + 58), "(0-%d)", firstMax);
    ScreenText(int16_t(x + 180), int16_t(y + 58), "(0-%d)", secondMax);
    TwoNumbers d{x, y, 38, {firstMax, secondMax}, {*first, *second}};
    const bool done = EditTwoNumbers(d);
    if (done) {
        *first = d.value[0];
        *second = d.value[1];
    }
    ShowPointer();
    return done;
}
