// Running the editor loop pass by pass on a fixture level in the headless display.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/user.h"
#include "editor/editor.h"
#include "platform/speaker.h"
#include "support/level_fixture.h"

// Tones as "frequency/ms" words, oldest first, for readable failure messages.
std::string Tones();
std::string Tones(const std::vector<SpeakerToneRecord>& tones);
constexpr const char* kWarn = "640/100";

// The selection's entries, front first.
std::vector<int16_t> Entries(SelectionList list);
SelectionList ListOf(const std::vector<int16_t>& numbers); // front first

class EditorSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Enters graphics (640x480), sets the level up, starts the editor and runs its first pass.
    // zoom is the setting; mouse says whether a mouse driver is there.
    void Start(const FixtureLevel& fixture, int16_t zoom = 8, bool mouse = true);
    // The same on a level of freedoom2.wad, loaded as the editing frame loads it.
    void StartOnFreedoom(int16_t levelNumber);
    // Runs passes until the queued input is used up, and one more; false when the editor was
    // left.
    bool Run();
    // Queues a key and runs it.
    bool Press(uint16_t key, uint16_t shift = 0);
    bool Type(char c, uint16_t shift = 0); // a character key
    // Queues a mouse state (position and buttons) and runs it.
    bool Mouse(int16_t x, int16_t y, int16_t buttons = 0, uint16_t shift = 0);
    // Passes with no input at all (at most about 80, the input layer's patience).
    bool Idle(int passes);

    EditorState state;
    bool left = false;
};

// A session whose model questions (merging, cutting) come as the editor's dialogs, as in the
// editing frame.
class EditorSessionWithDialogs : public EditorSession {
  protected:
    void SetUp() override;
    void TearDown() override;
    const UserAnswerer* outside = nullptr;
};

// Pixel of colour `colour` in the current mode.
uint8_t Pixel(int16_t colour);
// True when the text is written at (x, y) in `colour`: every glyph pixel of it has that colour.
bool TextShown(int16_t x, int16_t y, const char* text, int16_t colour);
