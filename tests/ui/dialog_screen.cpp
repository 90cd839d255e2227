// The headless screen for dialog tests: a fresh 640x480 display, typed keys, pixel checks.
#include "dialog_screen.h"

#include "base/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "platform/speaker.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

void DialogScreen::SetUp() {
    UseInputScript(nullptr);
    SetMouseInstalled(true);
    StartGraphics(0);
    ClearSpeakerToneRecords();
}

void DialogScreen::StartGraphics(int16_t video) {
    ResetDisplay();
    StartTestGraphics(video);
    DetectMouse();
    ShowMouse();
}

void DialogScreen::TearDown() {
    // StartGraphics has already shown the pointer once, so 0 is the balanced count; a dialog that
    // hides it without showing it again leaves another value.
    EXPECT_EQ(MouseCounter(), 0) << "every HideMouse must be matched by a ShowMouse";
    ResetDisplay();
    // These globals outlive the test object, so they go back to their defaults or the next case
    // would inherit them.
    graphics = GraphicsState{};
    mouseAvailable = 0;
    settings = Settings{};
}

int16_t Pixel(int x, int y) {
    return GrPixel(int16_t(x), int16_t(y));
}
