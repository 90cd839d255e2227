// Reading the headless framebuffer in tests: text in the display font, pixel counts, set-up.
#include "support/screen_reading.h"

#include "base/settings.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "platform/font.h"
#include "platform/kernel.h"
#include "ui/graphics.h"
#include "ui/user_dialogs.h"

// Puts the program on a headless screen and reads the result back pixel by pixel, so that tests
// can check what was drawn. StartTestGraphics first undoes an earlier start, resets the shared
// graphics state before entering the mode, and hooks up the dialogs last. The text reader and
// CountPixels turn a colour number into a pixel value through PixelOfColour and compare it with
// GrPixel, so they belong after a start.
void StartTestGraphics(int16_t video) {
    StopTestGraphics();
    graphics = GraphicsState{};
    settings.video = video;
    EnterGraphics();
    SetUserAnswerer(&dialogAnswerer);
}

void StopTestGraphics() {
    SetUserAnswerer(nullptr);
    LeaveGraphics();
}

uint8_t PixelOfColour(int16_t colour) {
    return static_cast<uint8_t>(PaletteIndexOf(colour));
}

namespace {
// Bit 7 of a glyph row is its leftmost pixel. A pixel of the colour where the glyph is blank fails
// the match just as a missing one does.
bool CellMatches(int16_t x, int16_t y, uint8_t pixel, const uint8_t* glyph) {
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 8; column++) {
            const bool set = (glyph[row] >> (7 - column)) & 1;
            if (set !=
                (GrPixel(static_cast<int16_t>(x + column), static_cast<int16_t>(y + row)) == pixel))
                return false;
        }
    return true;
}
} // namespace

std::string ReadScreenText(int16_t x, int16_t y, size_t length, int16_t colour) {
    const uint8_t pixel = PixelOfColour(colour);
    std::string text;
    for (size_t n = 0; n < length; n++) {
        const auto cellX = static_cast<int16_t>(x + 8 * n);
        char found = '\x7f';
        // The lowest matching code wins when two glyphs look alike. 127 is skipped because it is
        // the mark for a cell that matched nothing.
        for (int c = 32; c < 256 && found == '\x7f'; c++)
            if (c != 127 && CellMatches(cellX, y, pixel, FontGlyph(static_cast<uint8_t>(c))))
                found = static_cast<char>(c);
        text += found;
    }
    return text;
}

int CountPixels(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour) {
    const uint8_t pixel = PixelOfColour(colour);
    int count = 0;
    for (int16_t y = y0; y <= y1; y++)
        for (int16_t x = x0; x <= x1; x++)
            count += GrPixel(x, y) == pixel;
    return count;
}

int CountPainted(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    int count = 0;
    for (int16_t y = y0; y <= y1; y++)
        for (int16_t x = x0; x <= x1; x++)
            count += GrPixel(x, y) != 0;
    return count;
}

void StartScaleOneView() {
    StartTestGraphics();
    view = MapView{};
    CentreViewOn(0, 0);
    view.viewScale = 1;
}

int16_t PixelX(int x) {
    return static_cast<int16_t>(319 + x);
}
// Map y grows upwards and screen y downwards, hence the subtraction: map y 10 is screen row 229.
int16_t PixelY(int y) {
    return static_cast<int16_t>(239 - y);
}
uint8_t MapPixel(int x, int y) {
    return GrPixel(PixelX(x), PixelY(y));
}

std::string Framebuffer() {
    return std::string(reinterpret_cast<const char*>(GrPixels()),
                       static_cast<size_t>(GrWidth()) * GrHeight());
}
