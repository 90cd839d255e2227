// The headless screen for dialog tests: a fresh 640x480 display, typed keys, pixel checks.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// Queues keys given as words: named keys (up down left right home end pgup pgdn enter esc tab
// stab bs space f1), anything else typed character by character ("-5" is '-' then '5').
void Type(const std::string& words);

// Warning tones sounded since the test began (or the last ClearSpeakerToneRecords).
int WarnTones();

int16_t Pixel(int x, int y);

// Empty when `text` stands at (x, y) with its glyph pixels in `colour` and, when background is
// not negative, the rest of its 8x8 cells in `background`; else the first difference.
std::string TextDiff(int x, int y, const std::string& text, int colour, int background = -1);

// Empty when (x1, y1)-(x2, y2) has the corners of a raised (or sunken) box and the pixels just
// outside its corners are `outside`; else the first difference.
std::string BoxDiff(int x1, int y1, int x2, int y2, bool raised = true, int outside = 0);
