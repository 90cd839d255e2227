// The number field and the number question built on it.
#include <cstdio>
#include <cstring>

#include "base/tones.h"
#include "platform/input.h"
#include "ui/dialog_parts.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

constexpr int32_t kLargestBeforeDigit = 3275; // so that at most 32749 can be typed

// These keys leave the field for a neighbouring one. NumberField accepts them even when the value
// is out of range, so its caller has to check the value.
bool EndsField(uint16_t key) {
    return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT ||
           KeyChar(key) == '\t' || key == KEY_SHIFT_TAB;
}

} // namespace

uint16_t NumberField(int16_t x, int16_t y, int16_t* value, int16_t min, int16_t max) {
    SunkenBox(x, y, int16_t(x + 61), int16_t(y + 13));
    bool negative = *value < 0;
    // The sign is kept apart from the size, and the 32-bit type lets -32768 be negated without
    // overflow.
    int32_t magnitude = negative ? -int32_t(*value) : *value;
    bool first = true;
    uint16_t key;
    for (;;) {
        int32_t signedValue = negative ? -magnitude : magnitude;
        bool inRange = signedValue >= min && signedValue <= max;
        SetDrawColour(0);
        ScreenBar(int16_t(x + 1), int16_t(y + 1), int16_t(x + 60), int16_t(y + 12));
        SetDrawColour(inRange ? 15 : 7);
        // Printing the sign separately lets "-0" appear after a minus is typed, before any digit
        // follows.
        ScreenText(int16_t(x + 3), int16_t(y + 3), negative ? "-%d" : "%d", int(magnitude));
        key = ReadKey();
        uint8_t c = KeyChar(key);
        // The first printable key replaces the old value, while Backspace as the first key edits
        // it.
        if (first && c > 32) {
            negative = false;
            magnitude = 0;
        }
        first = false;
        // From 3274 the digit 9 gives 32749, which fits 16 bits; at 3275 another digit is refused
        // with the tone.
        if (c >= '0' && c <= '9' && magnitude < kLargestBeforeDigit) {
            magnitude = magnitude * 10 + (c - '0');
        } else if (c == '\b') {
            // Backspace removes digits first and the sign last: -12 becomes -1, then -0, then 0.
            if (magnitude > 0)
                magnitude /= 10;
            else
                negative = false;
        } else if (c == '-') {
            negative = !negative;
        } else if ((c == '\r' && inRange) || EndsField(key)) {
            break;
        } else if (c == 27) {
            negative = false;
            // 0x8001 is 32769, which becomes -32767 in 16 bits: the cancel value.
            magnitude = 0x8001;
            break;
        } else {
            WarnTone();
        }
    }
    *value = int16_t(negative ? -magnitude : magnitude);
    return key;
}

int16_t NumberFieldUntilDone(int16_t x, int16_t y, int16_t min, int16_t max, int16_t value) {
    for (;;) {
        // The value carries over between rounds, but each new call starts with a fresh first key,
        // so the next digit replaces it.
        uint16_t key = NumberField(x, y, &value, min, max);
        if (KeyChar(key) == '\r' || KeyChar(key) == 27) return value;
        WarnTone();
    }
}

int16_t AskNumberWithPrompt(int16_t x, int16_t y, const char* prompt, int16_t min, int16_t max,
                            int16_t value) {
    HidePointer();
    int16_t w = int16_t(strlen(prompt) * 8);
    if (x < 0) x = CentreInUnsigned(graphics.screenMaxX - w - 25);
    if (y < 0) y = CentreIn(graphics.screenMaxY - 55);
    RaisedBox(x, y, int16_t(x + w + 25), int16_t(y + 55));
    SetDrawColour(15);
    ScreenText(int16_t(x + 10), int16_t(y + 8), "%s", prompt);
    value = NumberFieldUntilDone(int16_t(x + 10), int16_t(y + 28), min, max, value);
    ShowPointer();
    return value;
}

int16_t AskNumberInRange(int16_t x, int16_t y, int16_t min, int16_t max, int16_t value) {
    char text[80];
    // Two 16-bit numbers take at most 6 characters each, so the line stays under 50 and fits the
    // buffer.
    snprintf(text, sizeof text, "Enter a decimal number between %d and %d:", min, max);
    return AskNumberWithPrompt(x, y, text, min, max, value);
}
