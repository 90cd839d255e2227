// Graphics layer: modes and drivers, the 16-colour scheme, drawing on the screen.
#include "ui/graphics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "base/cleanup.h"
#include "base/fatal.h"
#include "base/settings.h"
#include "pictures/palette.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "ui/mouse.h"

// Switches the screen between text, the editor's graphics mode and a separate picture mode, and
// draws in it through the Gr calls. The shared state holds the current mode, the drivers to use
// again, the screen limits and the text position. EnterGraphics has to come before any drawing,
// and the functions here that change mode or size read the limits again afterwards. Colours are
// given as scheme numbers 0 to 15, which SetDrawColour translates for the current mode, so the
// mode must be recorded before a colour is chosen.
GraphicsState graphics;

namespace {

// Indexed by scheme colour, this gives the palette entry used when graphicsMode is negative:
// colour 7 becomes 88 and colour 15 becomes 4.
constexpr int16_t kPaletteIndex[16] = {0,  202, 118, 194, 183, 253, 144, 88,
                                       96, 197, 112, 193, 176, 250, 231, 4};
constexpr int16_t kPictureMode = -1;

// The screen size the user gave the window, kept for the next entry into the same mode.
struct KeptSize {
    // Driver -1 means that no size has been kept yet.
    int16_t driver = -1, mode = -1;
    int16_t width = 0, height = 0;
} kept;

constexpr int16_t kLeastWidth = 640, kLeastHeight = 480;

// graphicsMode -1 is also a user driver in its mode 1; only a switch made by EnterPictureMode
// may be undone by LeavePictureMode.
bool inPictureMode = false;

void ReadScreenSize() {
    graphics.screenMaxX = GrMaxX();
    graphics.screenMaxY = GrMaxY();
    graphics.screenMidX = int16_t(graphics.screenMaxX / 2);
    graphics.screenMidY = int16_t(graphics.screenMaxY / 2);
}

void InitOrDie(int16_t driver, int16_t mode) {
    GrInit(driver, mode, "");
    int16_t result = GrResult();
    if (result != GR_OK) FatalError("graphics error: %s", GrErrorMessage(result));
}

} // namespace

void EnterGraphics() {
    AddCleanUp([](Ending ending) {
        // Nothing is left to close when LeaveGraphics already ran before the program ended.
        if (graphics.graphicsMode == 0) return;
        // The screen stays a moment after a fatal error, with its warning tones.
        if (ending == Ending::Fatal) WaitMilliseconds(1000);
        LeaveGraphics();
    });
    printf("Switching to graphics mode...\n");
    // Without the flush the message could stay in the output buffer until after the mode switch.
    fflush(stdout);
    // The driver is chosen on the first entry only; later entries use the remembered bgiDriver and
    // bgiMode. When no video mode is set, err keeps its -1 and VGA is taken, just as after a
    // failed start.
    if (graphics.firstEntry == 1) {
        int16_t err = -1;
        if (settings.video > 0) {
            graphics.bgiDriver = GrInstallUserDriver(settings.bgi ? settings.bgi : "VESA");
            graphics.bgiMode = settings.video;
            GrInit(graphics.bgiDriver, graphics.bgiMode, "");
            err = GrResult();
        }
        if (err != GR_OK) {
            graphics.bgiDriver = GR_VGA;
            graphics.bgiMode = GR_VGA_HI;
        }
    }
    // A user driver chosen on the first entry is already running from the attempt above, so only
    // VGA or a later entry still needs starting.
    if (graphics.bgiDriver == GR_VGA || graphics.firstEntry == 0)
        InitOrDie(graphics.bgiDriver, graphics.bgiMode);
    if (graphics.bgiDriver == GR_VGA) {
        graphics.graphicsMode = 2;
    } else {
        // The mode number is stored negated, so user mode 3 gives -3; the sign alone makes
        // PaletteIndexOf translate colours.
        graphics.graphicsMode = int16_t(-graphics.bgiMode);
        LoadGamePalette(0);
    }
    GrSetLineStyle(GR_SOLID_LINE, 1);
    GrSetBackground(PaletteIndexOf(0));
    GrSetTextStyle();
    graphics.firstEntry = 0;
    if (kept.driver == graphics.bgiDriver && kept.mode == graphics.bgiMode)
        GrResize(kept.width, kept.height);
    ReadScreenSize();
}

bool FollowWindowSize() {
    if (graphics.graphicsMode == 0 || inPictureMode) return false;
    int16_t windowW = 0, windowH = 0, openScale = 1;
    if (!DisplayResizedWindow(&windowW, &windowH, &openScale)) return false;
    const int16_t scale = settings.pixelscale >= 1 && settings.pixelscale <= 4
                              ? settings.pixelscale
                              : std::max<int16_t>(1, openScale);
    // A window of 1300 by 900 at scale 2 gives 650 by 450, and the height is then raised to 480.
    const int16_t width = std::max<int16_t>(kLeastWidth, int16_t(windowW / scale));
    const int16_t height = std::max<int16_t>(kLeastHeight, int16_t(windowH / scale));
    if (width == GrWidth() && height == GrHeight()) return false;
    if (!GrResize(width, height)) return false;
    ReadScreenSize();
    // Driver and mode are stored with the size, so that EnterGraphics applies it only when it
    // starts that same pair.
    kept = {graphics.bgiDriver, graphics.bgiMode, width, height};
    return true;
}

void LeaveGraphics() {
    if (graphics.graphicsMode == 0) return;
    GrClose();
    graphics.graphicsMode = 0;
    inPictureMode = false;
}

int16_t EnterPictureMode() {
    // Entry is possible only from the 16-colour mode. A pictureDriver of GR_VGA records an earlier
    // failed start, so the attempt is not repeated.
    if (graphics.graphicsMode <= 0 || graphics.pictureDriver == GR_VGA) return 0;
    if (graphics.pictureDriver == -1) {
        graphics.pictureDriver = GrInstallUserDriver("VGA256");
        GrResult();
    }
    HidePointer();
    GrClose();
    GrInit(graphics.pictureDriver, 0, "");
    if (GrResult() != GR_OK) {
        graphics.pictureDriver = GR_VGA;
        InitOrDie(GR_VGA, GR_VGA_HI);
    }
    ShowPointer();
    graphics.graphicsMode = kPictureMode;
    inPictureMode = true;
    LoadGamePalette(0);
    ReadScreenSize();
    return 1;
}

// After a failed start inPictureMode is still set, so that LeavePictureMode works, and
// pictureDriver is what tells the two cases apart.
bool PictureDriverActive() {
    return inPictureMode && graphics.pictureDriver != GR_VGA;
}

int16_t LeavePictureMode() {
    if (graphics.graphicsMode != kPictureMode || !inPictureMode) return 0;
    HidePointer();
    GrClose();
    InitOrDie(GR_VGA, GR_VGA_HI);
    ShowPointer();
    graphics.graphicsMode = 2;
    inPictureMode = false;
    ReadScreenSize();
    return 1;
}

void ClearGraphicsScreen() {
    GrClearDevice();
}

int16_t PaletteIndexOf(int16_t colour) {
    // Numbers outside 0 to 15 pass through unchanged, as do all numbers in the 16-colour mode.
    if (graphics.graphicsMode < 0 && colour >= 0 && colour <= 15) return kPaletteIndex[colour];
    return colour;
}

void SetDrawColour(int16_t colour) {
    GrSetColour(PaletteIndexOf(colour));
}

void LoadGamePalette(int16_t number) {
    uint8_t rgb[paletteBytes];
    // If the palette can't be read, the colour registers keep what they had.
    if (!ReadGamePalette(number, rgb)) return;
    for (uint8_t& component : rgb)
        component /= 4; // 8-bit components to the 6 bits of the colour registers
    GrLoadColourRegisters(0, 256, rgb);
}

void SetXorMode(bool on) {
    GrSetWriteMode(on ? GR_XOR : GR_COPY);
}
void SetThickLines(bool on) {
    GrSetLineStyle(GR_SOLID_LINE, on ? 3 : 1);
}

void ScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    GrLine(x1, y1, x2, y2);
}

void ScreenCircle(int16_t x, int16_t y, int16_t radius) {
    GrCircle(x, y, radius);
}

void ScreenBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Bars take the current drawing colour, so callers set it with SetDrawColour first.
    GrSetFillColour(GrColour());
    GrBar(x1, y1, x2, y2);
}

namespace {

// The 3-D panel shared by RaisedBox and SunkenBox: fill, the lit edges and the shaded edges.
void Panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t shade,
           int16_t light) {
    SetDrawColour(fill);
    ScreenBar(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y2 - 1));
    SetDrawColour(shade);
    ScreenLine(x1, y2, x2, y2);
    ScreenLine(x2, y1, x2, y2);
    // The second, inner edge is drawn only when both sides exceed 20 pixels.
    if (x2 - x1 > 20 && y2 - y1 > 20) {
        ScreenLine(int16_t(x1 + 1), int16_t(y2 - 1), int16_t(x2 - 1), int16_t(y2 - 1));
        ScreenLine(int16_t(x2 - 1), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y2 - 1));
        SetDrawColour(light);
        ScreenLine(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x1 + 1), int16_t(y2 - 1));
        ScreenLine(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y1 + 1));
    }
    // The light edges come last and so own the two corners they share with the shaded ones.
    SetDrawColour(light);
    ScreenLine(x1, y1, x2, y1);
    ScreenLine(x1, y1, x1, y2);
}

} // namespace

void RaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Panel(x1, y1, x2, y2, 7, 8, 15);
    SetDrawColour(0);
}

void SunkenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Swapping the shade and light colours makes the same panel look pressed in. Colour 15 stays
    // set for text on the dark fill.
    Panel(x1, y1, x2, y2, 0, 15, 8);
    SetDrawColour(15);
}

void ProgressMeter(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float fraction) {
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    // From x1 100 to x2 202 at fraction 0.5, w is 50: the empty part starts at 151 and the filled
    // part, drawn second, ends there.
    int16_t w = int16_t(int32_t((x2 - x1 - 2) * double(fraction)));
    SetDrawColour(0);
    ScreenBar(int16_t(x1 + 1 + w), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y2 - 1));
    SetDrawColour(10);
    ScreenBar(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x1 + 1 + w), int16_t(y2 - 1));
}

void ScreenText(int16_t x, int16_t y, const char* format, ...) {
    char text[120];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A negative coordinate continues from the last text: after a line at y 30, passing -1 for
    // both puts the next at the same x and y 40.
    if (x < 0) x = graphics.textX;
    if (y < 0) y = graphics.textY;
    GrText(x, y, text);
    graphics.textX = x;
    graphics.textY = int16_t(y + 10);
}

void PointerMark(int16_t px, int16_t py, float scale, int16_t ruler) {
    SetXorMode(true);
    if (ruler == 0) {
        SetDrawColour(14);
        ScreenLine(int16_t(px - 15), int16_t(py - 13), int16_t(px + 15), int16_t(py + 13));
        ScreenLine(int16_t(px - 15), int16_t(py + 13), int16_t(px + 15), int16_t(py - 13));
    } else {
        SetDrawColour(5);
        // The radius halves for each of the four circles: at scale 0.25 they are 128, 64, 32 and
        // 16 pixels, and the lines reach 256 each way.
        int16_t r = int16_t(int32_t(512 * double(scale)));
        for (int i = 0; i < 4; i++, r = int16_t(r >> 1))
            GrCircle(px, py, r);
        int16_t h = int16_t(int32_t(1024 * double(scale)));
        ScreenLine(int16_t(px - h), py, int16_t(px + h), py);
        ScreenLine(px, int16_t(py - h), px, int16_t(py + h));
    }
    // Copy mode has to return here, or later drawing would combine with what is on the screen.
    SetXorMode(false);
}
