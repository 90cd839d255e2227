// Running the editor loop pass by pass on a fixture level in the headless display.
#include "editor/loop_session.h"

#include "base/user.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "ui/user_dialogs.h"

#include <cstring>

#include "base/settings.h"
#include "level/level.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

std::string Tones(const std::vector<SpeakerToneRecord>& tones) {
    // Joins the records with single spaces and no trailing one, so two warnings in a row read
    // "640/100 640/100" and no tones at all give an empty string, which tests compare with "".
    std::string text;
    for (const SpeakerToneRecord& t : tones)
        text += (text.empty() ? "" : " ") + std::to_string(t.frequency) + "/" +
                std::to_string(t.milliseconds);
    return text;
}

std::string Tones() {
    return Tones(SpeakerToneRecords());
}

std::vector<int16_t> Entries(SelectionList list) {
    std::vector<int16_t> numbers;
    for (; list != nullptr; list = list->next)
        numbers.push_back(list->objnum);
    return numbers;
}

SelectionList ListOf(const std::vector<int16_t>& numbers) {
    SelectionList list = nullptr;
    // SelectObject puts each new entry in front, so the numbers are walked from the back: {2, 0}
    // inserts 0, then 2, and the list reads 2, 0.
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
        SelectObject(&list, *n);
    return list;
}

// Tests that loop over cases call TearDown and SetUp themselves for a fresh session each time.
// Settings a case needs go between SetUp, which resets them, and Start, which reads them.
void EditorSession::SetUp() {
    UseInputScript(nullptr);
    SetMouseInstalled(true);
    ResetDisplay();
    settings = Settings{};
    graphics = GraphicsState{};
    view = MapView{};
    mouseAvailable = 0;
    moveStep = 20;
    ShowInfoBarNotice("", 0); // the notice of an earlier test's save is not this one's
}

void EditorSession::TearDown() {
    ClearSelection(&state.selection);
    LeaveGraphics();
    ClearLevel();
    level.levelEntry = nullptr;
    CloseAllWads();
    SetMouseInstalled(true);
    ResetDisplay();
    ClearSpeakerToneRecords();
}

namespace {
void EnterQuietly() {
    testing::internal::CaptureStdout(); // "Switching to graphics mode..."
    EnterGraphics();
    testing::internal::GetCapturedStdout();
    DetectMouse();
}
} // namespace

void EditorSession::StartOnFreedoom(int16_t levelNumber) {
    testing::internal::CaptureStdout();
    CloseAllWads();
    settings.main = Freedoom2Path();
    LoadMainWad(settings.main);
    testing::internal::GetCapturedStdout();
    EnterQuietly();
    // ASSERT_TRUE leaves only this helper, not the calling test, so after a failed load the editor
    // is not started but the test body goes on.
    ASSERT_TRUE(LoadLevel(levelNumber));
    state = EditorState{};
    StartEditor(&state, levelNumber);
    left = !EditorPass(&state);
    ClearSpeakerToneRecords();
}

void EditorSession::Start(const FixtureLevel& fixture, int16_t zoom, bool mouse) {
    settings.zoom = zoom;
    SetMouseInstalled(mouse);
    EnterQuietly();
    SetUpLevel(fixture);
    state = EditorState{};
    StartEditor(&state, 1);
    left = !EditorPass(&state);
    // Tones of the start and the first pass are dropped, so a test hears only what its own input
    // causes.
    ClearSpeakerToneRecords();
}

// A single mouse state therefore gets two passes, one that reads it and one more; tests that count
// scroll steps rely on this.
bool EditorSession::Run() {
    while (!left && PendingInputEvents() > 0)
        left = !EditorPass(&state);
    // One pass more, as the loop goes on: it marks and reads what the last input left.
    if (!left) left = !EditorPass(&state);
    return !left;
}

bool EditorSession::Press(uint16_t key, uint16_t shift) {
    PushKey(key, shift);
    return Run();
}

bool EditorSession::Type(char c, uint16_t shift) {
    return Press(CharKeyCode(c), shift);
}

bool EditorSession::Mouse(int16_t x, int16_t y, int16_t buttons, uint16_t shift) {
    PushMouse(x, y, buttons, shift);
    return Run();
}

// Unlike Run, this adds no extra pass, so a test can count passes exactly.
bool EditorSession::Idle(int passes) {
    for (int i = 0; i < passes && !left; i++)
        left = !EditorPass(&state);
    return !left;
}

uint8_t Pixel(int16_t colour) {
    return uint8_t(PaletteIndexOf(colour));
}

// The highest bit of a glyph row is its leftmost pixel, and character i starts 8 * i pixels to the
// right of x. Only set bits are compared, so a space matches anything and the background is not
// checked.
bool TextShown(int16_t x, int16_t y, const char* text, int16_t colour) {
    const uint8_t wanted = Pixel(colour);
    for (size_t i = 0; text[i]; i++) {
        const uint8_t* glyph = FontGlyph(uint8_t(text[i]));
        for (int row = 0; row < 8; row++)
            for (int bit = 0; bit < 8; bit++)
                if ((glyph[row] & (0x80 >> bit)) &&
                    GrPixel(int16_t(x + 8 * i + bit), int16_t(y + row)) != wanted)
                    return false;
    }
    return true;
}

void EditorSessionWithDialogs::SetUp() {
    EditorSession::SetUp();
    // The previous answerer is kept so that TearDown can put it back for tests that do not use the
    // dialogs.
    outside = SetUserAnswerer(&dialogAnswerer);
}

void EditorSessionWithDialogs::TearDown() {
    SetUserAnswerer(outside);
    EditorSession::TearDown();
}
