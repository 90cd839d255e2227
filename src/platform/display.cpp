// Display back-end choice and the headless display; the window lives in display_sdl.cpp.
#include "platform/display.h"

#include <strings.h>

#include <cstdlib>

#include "platform/display_sdl.h"
#include "platform/input.h"
#include "platform/kernel.h"

namespace {
bool headlessOpen = false;
}

DisplayKind CurrentDisplay() {
    static const DisplayKind kind = [] {
        const char* name = getenv("MAV2_DISPLAY");
        return name && strcasecmp(name, "headless") == 0 ? DISPLAY_HEADLESS : DISPLAY_SDL;
    }();
    return kind;
}

bool DisplayIsHeadless() {
    return CurrentDisplay() == DISPLAY_HEADLESS;
}

bool DisplayOpen(int16_t width, int16_t height, const char** error) {
    if (DisplayIsHeadless()) return headlessOpen = true;
    return SdlOpen(width, height, error);
}

void DisplayClose() {
    if (DisplayIsHeadless())
        headlessOpen = false;
    else
        SdlClose();
}

bool DisplayIsOpen() {
    return DisplayIsHeadless() ? headlessOpen : SdlIsOpen();
}

void DisplayPump(int waitMs) {
    if (!DisplayIsHeadless()) SdlPump(waitMs);
}

void DisplayWarpPointer(int16_t x, int16_t y) {
    if (!DisplayIsHeadless()) SdlWarpPointer(x, y);
}

void DisplayShutdown() {
    GrClose();
    SdlShutdown();
}

void ResetDisplay() {
    GrClose();
    ResetInput();
}
