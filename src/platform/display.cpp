// Display back-end choice and the headless display; the window lives in display_sdl.cpp.
#include "platform/display.h"

#include <strings.h>

#include <cstdlib>

#include "platform/input.h"
#include "platform/kernel.h"

namespace {
bool headlessOpen = false;
// Null until a back-end installs itself. CurrentDisplay answers headless while it is null, so the
// functions below may call through it once DisplayIsHeadless has said no.
const WindowBackEnd* window = nullptr;
} // namespace

void InstallWindowBackEnd(const WindowBackEnd* backEnd) {
    window = backEnd;
}

bool StartWindowTone(uint16_t frequency, uint16_t milliseconds) {
    return window && window->startTone(frequency, milliseconds);
}

DisplayKind CurrentDisplay() {
    static const DisplayKind kind = [] {
        const char* name = getenv("MAV2_DISPLAY");
        // Case is ignored, so "HEADLESS" matches too; an unset variable or any other value gives
        // sdl.
        return name && strcasecmp(name, "headless") == 0 ? DISPLAY_HEADLESS : DISPLAY_SDL;
    }();
    // Tested on each call, outside the static, so a back-end installed after the first call still
    // counts.
    return window ? kind : DISPLAY_HEADLESS;
}

bool DisplayIsHeadless() {
    return CurrentDisplay() == DISPLAY_HEADLESS;
}

bool DisplayOpen(int16_t width, int16_t height, const char** error) {
    // The assignment is also the result: opening headless always succeeds and leaves `error`
    // unset.
    if (DisplayIsHeadless()) return headlessOpen = true;
    return window->open(width, height, error);
}

void DisplayClose() {
    if (DisplayIsHeadless())
        headlessOpen = false;
    else
        window->close();
}

bool DisplayIsOpen() {
    return DisplayIsHeadless() ? headlessOpen : window->isOpen();
}

void DisplayPump(int waitMs) {
    if (!DisplayIsHeadless()) window->pump(waitMs);
}

void DisplayPresent() {
    if (!DisplayIsHeadless()) window->present();
}

uint32_t DisplayPresentCount() {
    return DisplayIsHeadless() ? 0 : window->presentCount();
}

double DisplayLastPresentSeconds() {
    return DisplayIsHeadless() ? 0 : window->lastPresentSeconds();
}

bool DisplayResizedWindow(int16_t* width, int16_t* height, int16_t* openScale) {
    if (DisplayIsHeadless() || !DisplayIsOpen()) return false;
    return window->resizedWindow(width, height, openScale);
}

void DisplayWarpPointer(int16_t x, int16_t y) {
    if (!DisplayIsHeadless()) window->warpPointer(x, y);
}

bool DisplayPresentedPixel(int16_t x, int16_t y, uint32_t* argb) {
    return !DisplayIsHeadless() && window->presentedPixel(x, y, argb);
}

void FrameToArgb(uint32_t* out) {
    // Converting the 256 registers once leaves a single table lookup per pixel.
    uint32_t colours[256];
    for (int i = 0; i < 256; i++) {
        const uint8_t* r = GrColourRegister(int16_t(i));
        // The top two bits are repeated at the bottom so the full range is reached: 63 gives 252 |
        // 3 = 255, and 0 stays 0.
        auto eight = [](uint8_t v) { return uint32_t(v << 2 | v >> 4); }; // 6 bits to 8
        colours[i] = 0xFF000000u | eight(r[0]) << 16 | eight(r[1]) << 8 | eight(r[2]);
    }
    const uint8_t* pixels = GrPixels();
    // `out` must have room for this many pixels.
    size_t count = size_t(GrWidth()) * GrHeight();
    for (size_t i = 0; i < count; i++)
        out[i] = colours[pixels[i]];
}

void DisplayShutdown() {
    GrClose();
    // Asks for the back-end itself, not the display kind, so it is shut down even when the
    // environment chose headless.
    if (window) window->shutdown();
}

void ResetDisplay() {
    GrClose();
    ResetInput();
}
