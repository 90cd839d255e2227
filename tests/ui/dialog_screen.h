// The headless screen for dialog tests: a fresh 640x480 display, typed keys, pixel checks.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/dialog_checks.h"
#include "support/typed_keys.h"

// Each test starts in 16-colour VGA graphics mode (640x480) with a black screen, a mouse whose
// pointer is shown, no input queued and no tones recorded.
class DialogScreen : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override; // also checks that every HideMouse was matched by a ShowMouse
    // Starts graphics mode afresh with this `video` setting (0: 16-colour VGA, 2: 256 colours).
    void StartGraphics(int16_t video);
    // Between the cases of a table: the checks of TearDown, then a fresh start.
    void NextCase() {
        TearDown();
        SetUp();
    }
};

int16_t Pixel(int x, int y);
