// Trying the level in the game from the editor: F6 and File/Test play start the engine and come
// back to the same view; a missing engine is told in a notice with the warning tone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/display.h"
#include "platform/input.h"
#include "support/screen_reading.h"
#include "support/stand_in_engine.h"
#include "ui/graphics.h"

namespace {

// The screen's pixels above the info bar (its free-memory figure changes from pass to pass).
std::vector<uint32_t> Screen() {
    const size_t width = size_t(graphics.screenMaxX + 1);
    std::vector<uint32_t> pixels(width * (graphics.screenMaxY + 1));
    FrameToArgb(pixels.data());
    // FrameToArgb writes the whole frame, so the buffer has full size first; cutting 12 times the
    // width off its end then drops the bottom 12 rows.
    pixels.resize(width * (graphics.screenMaxY + 1 - 12));
    return pixels;
}

class PlayCommand : public EditorSessionWithDialogs {
  protected:
    // The looping test also calls this itself, the first time before it has installed an engine.
    // Resetting the member keeps a later call from removing the same engine again.
    void TearDown() override {
        RemoveStandInEngine(engine);
        engine = StandInEngine{};
        EditorSessionWithDialogs::TearDown();
    }
    StandInEngine engine;
};

} // namespace

TEST_F(PlayCommand, F6AndTheFileMenuPlayTheLevelAndComeBackToTheSameView) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> keys; // key, shift
    } cases[] = {
        {"F6", {{KEY_F6, 0}}},
        {"File/Test play", {{0x2100, SHIFT_ALT}, {CharKeyCode('t'), 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already set the fixture up once, so each case takes that session down
        // before it starts its own; the last one is left to the framework.
        TearDown();
        SetUp();
        StartOnFreedoom(7);
        engine = InstallStandInEngine();
        // The setting points into engine.name, so the engine member must stay unchanged until the
        // session is over.
        settings.gameprogram = engine.name.c_str();
        Type('l');
        Type('+');
        Mouse(300, 200);
        // Two idle passes come before both screen readings, so the two pictures are taken at the
        // same point after the last input.
        Idle(2);
        const EditorState before = state;
        const float scale = view.viewScale;
        const int16_t viewX = view.viewX, viewY = view.viewY;
        const std::vector<uint32_t> screen = Screen();
        for (auto [key, shift] : c.keys)
            PushKey(key, shift);
        EXPECT_TRUE(Run());
        Idle(2);
        const std::vector<std::string> arguments = StandInArguments(engine);
        // Stops the test here on a wrong count, since the next line reads the sixth argument.
        ASSERT_EQ(arguments.size(), 6u);
        EXPECT_EQ(arguments[5], "7") << "-warp 7 for MAP07";
        EXPECT_EQ(Tones(), "");
        EXPECT_EQ(state.editMode, before.editMode);
        EXPECT_EQ(state.currentObject, before.currentObject);
        EXPECT_EQ(view.viewScale, scale);
        EXPECT_EQ(view.viewX, viewX);
        EXPECT_EQ(view.viewY, viewY);
        EXPECT_EQ(level.levelChanged, 0);
        EXPECT_TRUE(Screen() == screen) << "the map repainted as it was";
    }
}

TEST_F(PlayCommand, AMissingEngineIsToldWithTheWarningTone) {
    StartOnFreedoom(1);
    engine = InstallStandInEngine();
    settings.gameprogram = "mav2-no-such-engine";
    PushKey(KEY_F6);
    // Both keys are queued before the pass, because the notice waits for its key inside that pass.
    // A single pass, not Run, leaves the notice's text on the screen to be read, with the repaint
    // still due.
    PushKey(KEY_SPACE); // closes the notice
    left = !EditorPass(&state);
    const std::string line1 = "The game engine \"mav2-no-such-engine\" could not be started:";
    const std::string line2 = "No such file or directory. Name it with the setting gameprogram.";
    // The longer second line sets the box's width: 64 characters of 8 pixels are 512, so x is (639
    // - 512 - 22) / 2 + 10 = 62. The height of 53 gives y = 213 + 8 = 221, and the second line
    // stands at 231.
    const int16_t x = int16_t((639 - 8 * int16_t(line2.size()) - 22) / 2 + 10);
    const int16_t y = int16_t((479 - 53) / 2 + 8);
    EXPECT_EQ(ReadScreenText(x, y, line1.size(), 15), line1);
    EXPECT_EQ(ReadScreenText(x, int16_t(y + 10), line2.size(), 15), line2);
    EXPECT_EQ(Tones(), kWarn);
    EXPECT_EQ(state.repaint, 1);
    EXPECT_TRUE(Run());
}
