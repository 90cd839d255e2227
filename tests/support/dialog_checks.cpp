// Checking dialogs on the headless screen: text in a colour, raised and sunken boxes.
#include "support/dialog_checks.h"

#include <sstream>

#include "platform/font.h"
#include "platform/kernel.h"

namespace {

// Compares pixels on the screen with what a dialog should have drawn and puts the first mismatch
// into words. TextDiff visits every pixel of a string's character cells, while BoxDiff samples a
// few points at and around the corners of a box. Both return an empty string on a match, so a test
// can expect "" and print the reason otherwise.
std::string Difference(const char* what, int x, int y, int got, int want) {
    std::ostringstream out;
    out << what << ": pixel (" << x << "," << y << ") is " << got << ", want " << want;
    return out.str();
}

} // namespace

std::string TextDiff(int x, int y, const std::string& text, int colour, int background) {
    std::string what =
        "text \"" + text + "\" at (" + std::to_string(x) + "," + std::to_string(y) + ")";
    for (size_t i = 0; i < text.size(); i++) {
        const uint8_t* glyph = FontGlyph(uint8_t(text[i]));
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++) {
                int px = x + 8 * int(i) + c, py = y + r;
                // The highest bit of a glyph row is its leftmost pixel: column 0 tests 0x80 and
                // column 7 tests 0x01.
                bool on = glyph[r] & (0x80 >> c);
                int got = GrPixel(int16_t(px), int16_t(py));
                if (on && got != colour) return Difference(what.c_str(), px, py, got, colour);
                if (!on && background >= 0 && got != background)
                    return Difference(what.c_str(), px, py, got, background);
            }
    }
    return "";
}

std::string BoxDiff(int x1, int y1, int x2, int y2, bool raised, int outside) {
    int light = raised ? 15 : 8, shade = raised ? 8 : 15;
    std::string what = std::string(raised ? "raised" : "sunken") + " box (" + std::to_string(x1) +
                       "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
                       std::to_string(y2) + ")";
    // Boxes more than 20 pixels across in both directions must have a second shaded line just
    // inside the bottom right corner. Smaller ones must show 7 or 0 there; a box from 0 to 20
    // still counts as small.
    bool doubleEdge = x2 - x1 > 20 && y2 - y1 > 20;
    const struct {
        int x, y, want;
    } checks[] = {{x1, y1, light},
                  {x2, y1, light},
                  {x1, y2, light},
                  {x2, y2, shade},
                  {x2 - 1, y2 - 1, doubleEdge ? shade : (raised ? 7 : 0)},
                  {x1 - 1, y1, outside},
                  {x1, y1 - 1, outside},
                  {x2 + 1, y2, outside},
                  {x2, y2 + 1, outside}};
    for (const auto& c : checks) {
        // Points off the screen are skipped, so a box touching the screen's edge can be checked
        // too.
        if (c.x < 0 || c.y < 0 || c.x >= GrWidth() || c.y >= GrHeight()) continue;
        if (GrPixel(int16_t(c.x), int16_t(c.y)) != c.want)
            return Difference(what.c_str(), c.x, c.y, GrPixel(int16_t(c.x), int16_t(c.y)), c.want);
    }
    return "";
}
