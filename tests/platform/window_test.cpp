// The editor in a real window under Xvfb, driven by real X events (xdotool): clicks on the menu
// bar and its menus, the pointer leaving the window, the wheel, and a window that must fit a
// desktop smaller than its picture (under openbox, a window manager with frames and a work area);
// the window kept while the game runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editor/editor.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "platform/speaker.h"
#include "support/stand_in_engine.h"
#include "support/wad_builder.h"
#include "support/x_server.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

// Where the editor's menus are: titles on the bar at y < 17, items from y = 27, 10 apart.
constexpr int kModesTitleX = 200, kFileTitleX = 30, kItemX = 200;
constexpr int kLinedefsItemY = 27 + 10 + 4; // "Linedefs+Sidedefs", the Modes menu's second item

class EditorWindow : public ::testing::Test {
  protected:
    // An X server with this screen, openbox on it when asked, and the editor on MAP01 of
    // freedoom2.wad in the `video` mode, its window found and shown.
    void Open(const char* screen, int16_t video, bool windowManager) {
        alarm(150); // a lost event must fail the test, not hang it
        x = StartXvfb(screen, true);
        ASSERT_GT(x.pid, 0) << "Xvfb could not be started (Debian package xvfb)";
        ASSERT_FALSE(x.display.empty());
        UseXServer(x);
        if (windowManager) {
            wm = StartOpenbox();
            ASSERT_GT(wm, 0) << "openbox could not be started (Debian packages openbox, x11-utils)";
        }
        UseInputScript(nullptr);
        LoadMainWad(Freedoom2Path());
        graphics.firstEntry = 1;
        settings.video = video;
        settings.zoom = 8;
        EnterGraphics();
        ASSERT_TRUE(DisplayIsOpen());
        DetectMouse();
        ASSERT_TRUE(LoadLevel(1));
        StartEditor(&state, 1);
        opened = true;
        window = FindWindow("MAV II");
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(XDoTool({"windowfocus", "--sync", window}));
        Passes(0.3);
    }

    void TearDown() override {
        if (opened) {
            ClearSelection(&state.selection);
            UnloadLevel();
            LeaveGraphics();
        }
        DisplayShutdown();
        CloseAllWads();
        StopProcess(wm);
        StopXvfb(x);
        alarm(0);
    }

    // Editor passes until `done` holds or `seconds` have passed; false when the editor was left
    // or the time ran out.
    bool PassUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (!EditorPass(&state)) return false;
            if (done()) return true;
        }
        return false;
    }
    void Passes(double seconds) {
        PassUntil([] { return false; }, seconds);
    }

    // Runs an xdotool chain (steps joined by "sleep") while the editor takes its events, then
    // a moment more.
    void Drive(std::vector<std::string> steps) {
        pid_t tool = StartXDoTool(std::move(steps));
        ASSERT_GT(tool, 0);
        int status = 0;
        while (waitpid(tool, &status, WNOHANG) == 0)
            EditorPass(&state);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
        Passes(0.3);
    }

    std::string At(int px) { return std::to_string(px); }

    XServer x;
    pid_t wm = -1;
    bool opened = false;
    EditorState state;
    std::string window;
};

} // namespace

TEST_F(EditorWindow, AClickOnATitleLeavesTheMenuOpenAndAClickOnAnItemChoosesIt) {
    Open("1024x768x24", 2, false);
    Drive({"mousemove", "--window", window, At(kModesTitleX), "5", "click", "1", "sleep", "0.5",
           "mousemove", "--window", window, At(kItemX), At(kLinedefsItemY), "sleep", "0.2", "click",
           "1"});
    EXPECT_EQ(state.editMode, OT_LINEDEFS);
    EXPECT_EQ(state.selection, nullptr) << "the click that chose marks nothing";
}

TEST_F(EditorWindow, PressDragAndReleaseOnAnItemStillChoosesIt) {
    Open("1024x768x24", 2, false);
    Drive({"mousemove",
           "--window",
           window,
           At(kModesTitleX),
           "5",
           "mousedown",
           "1",
           "sleep",
           "0.2",
           "mousemove",
           "--window",
           window,
           At(kItemX),
           "20",
           "sleep",
           "0.1",
           "mousemove",
           "--window",
           window,
           At(kItemX),
           At(kLinedefsItemY),
           "sleep",
           "0.2",
           "mouseup",
           "1"});
    EXPECT_EQ(state.editMode, OT_LINEDEFS);
}

TEST_F(EditorWindow, AClickOutsideAnOpenMenuClosesItAndChangesNothing) {
    Open("1024x768x24", 2, false);
    for (const char* menu : {"alt+f", "alt+m"}) {
        SCOPED_TRACE(menu);
        ASSERT_EQ(state.editMode, OT_THINGS);
        // Over the map, then the menu from its key, a click on the map, and "l": LineDefs mode
        // only if the menu is gone and nothing else came up.
        Drive({"mousemove", "--window", window, "320", "300", "sleep", "0.2", "key", menu, "sleep",
               "0.3", "click", "1", "sleep", "0.3", "key", "l"});
        EXPECT_EQ(state.editMode, OT_LINEDEFS);
        EXPECT_EQ(state.selection, nullptr) << "the click marked nothing";
        EXPECT_EQ(level.levelChanged, 0);
        Drive({"key", "t"});
    }
}

TEST_F(EditorWindow, ThePointerOutOfTheWindowScrollsNothing) {
    Open("1024x768x24", 2, false);
    moveStep = 1; // slow scrolling, so that the level's bounds are far
    XRect inside;
    ASSERT_TRUE(WindowGeometry(window, &inside));
    const int scale = inside.width / 640;
    Drive({"mousemove", "--window", window, At(639 * scale + scale / 2), "240", "sleep", "0.3"});
    const int16_t scrolled = view.viewX;
    Passes(0.2);
    ASSERT_GT(view.viewX, scrolled) << "at the right edge the map scrolls";
    Drive({"mousemove", At(inside.x + inside.width + 40), At(inside.y + inside.height / 2)});
    ASSERT_TRUE(PassUntil([] { return !PointerInWindow(); }));
    const int16_t left = view.viewX;
    Passes(1.0);
    EXPECT_EQ(view.viewX, left) << "a second outside the window scrolls nothing";
    EXPECT_EQ(view.pointerX, 639) << "the pointer rests where it crossed the edge";
    moveStep = 20;
}

TEST_F(EditorWindow, AWheelStepZoomsAtThePointer) {
    Open("1024x768x24", 2, false);
    XRect inside;
    ASSERT_TRUE(WindowGeometry(window, &inside));
    const int scale = inside.width / 640;
    Drive({"mousemove", "--window", window, At(400 * scale), At(300 * scale)});
    ASSERT_EQ(view.pointerX, 400);
    const float before = view.viewScale;
    const int16_t mapX = ToMapX(view.pointerX), mapY = ToMapY(view.pointerY);
    Drive({"click", "4"}); // a step away from the user
    EXPECT_EQ(view.viewScale, ZoomedIn(before));
    EXPECT_EQ(ToMapX(view.pointerX), mapX) << "the map point under the pointer stays";
    EXPECT_EQ(ToMapY(view.pointerY), mapY);
    Drive({"click", "5", "sleep", "0.1", "click", "5"});
    EXPECT_EQ(view.viewScale, ZoomedOut(before));
    EXPECT_EQ(state.selection, nullptr) << "wheel steps are no clicks";
}

TEST_F(EditorWindow, A1920By1080PictureFitsA1280By1024Desktop) {
    Open("1280x1024x24", 7, true);
    ASSERT_EQ(graphics.screenMaxX, 1919);
    XRect inside;
    int frame[4] = {0, 0, 0, 0}; // left, right, top, bottom
    // On a busy machine openbox may frame and place the window some passes after it is shown.
    PassUntil([&] {
        return FrameExtents(window, frame) && frame[2] > 0 && WindowGeometry(window, &inside) &&
               inside.y - frame[2] >= 0 && inside.y + inside.height + frame[3] <= 1024;
    });
    ASSERT_TRUE(WindowGeometry(window, &inside));
    ASSERT_TRUE(FrameExtents(window, frame));
    EXPECT_GT(frame[2], 0) << "openbox gives the window a title bar";
    EXPECT_GE(inside.x - frame[0], 0);
    EXPECT_GE(inside.y - frame[2], 0);
    EXPECT_LE(inside.x + inside.width + frame[1], 1280);
    EXPECT_LE(inside.y + inside.height + frame[3], 1024);
    EXPECT_GT(inside.width, 1200) << "as large as the desktop allows";

    // The screen shows the menu bar and the info bar, scaled down: solid stretches of the
    // picture keep their colour on the screen.
    XScreen screen;
    ASSERT_TRUE(ReadXScreen(x, &screen));
    std::vector<uint32_t> picture(size_t(1920) * 1080);
    FrameToArgb(picture.data());
    const double fit = std::min(inside.width / 1920.0, inside.height / 1080.0);
    const int offsetX = int(inside.width - 1920 * fit) / 2,
              offsetY = int(inside.height - 1080 * fit) / 2;
    auto solidAround = [&](int px, int py) {
        for (int dy = -4; dy <= 4; dy++)
            for (int dx = -4; dx <= 4; dx++)
                if (picture[size_t(py + dy) * 1920 + px + dx] != picture[size_t(py) * 1920 + px])
                    return false;
        return true;
    };
    struct Band {
        const char* what;
        int top, bottom; // picture rows
    } bands[] = {{"menu bar", 4, 12}, {"info bar", 1080 - 12, 1080 - 5}};
    for (const Band& band : bands) {
        int checked = 0;
        for (int py = band.top; py <= band.bottom && checked < 20; py++)
            for (int px = 10; px < 1910 && checked < 20; px += 37) {
                if (!solidAround(px, py)) continue;
                const int sx = inside.x + offsetX + int((px + 0.5) * fit);
                const int sy = inside.y + offsetY + int((py + 0.5) * fit);
                EXPECT_EQ(screen.At(sx, sy), picture[size_t(py) * 1920 + px] & 0xFFFFFF)
                    << band.what << " at picture " << px << "," << py << ", screen " << sx << ","
                    << sy;
                checked++;
            }
        EXPECT_EQ(checked, 20) << band.what << ": solid stretches found";
    }
}

TEST_F(EditorWindow, AZoomIsPresentedOnceAndAnIdleEditorPresentsNothing) {
    Open("1024x768x24", 2, false);
    Passes(0.5);
    uint32_t before = DisplayPresentCount();
    Passes(0.5);
    EXPECT_EQ(DisplayPresentCount(), before) << "nothing changed, nothing presented";
    for (char key : {'+', '-'}) {
        SCOPED_TRACE(std::string(1, key));
        before = DisplayPresentCount();
        PushKey(CharKeyCode(key));
        Passes(0.3);
        EXPECT_EQ(DisplayPresentCount(), before + 1) << "one picture per zoom";
    }
}

// The click of a new current object plays while the editor goes on: a scroll key that brings
// another Sector under the pointer still gives one finished picture.
TEST_F(EditorWindow, AScrollKeyWithItsClickIsPresentedOnce) {
    Open("1024x768x24", 2, false);
    Drive({"mousemove", "--window", window, "330", "250"}); // on the map, inside a Sector
    PushKey(CharKeyCode('S'));
    for (int zoom = 0; zoom < 6; zoom++) // 1/2: half a screen stays inside MAP01
        PushKey(CharKeyCode('+'));
    Passes(0.5);
    size_t clicks = 0;
    for (uint16_t key : {KEY_PGUP, KEY_PGDN, KEY_END, KEY_HOME}) {
        SCOPED_TRACE(key);
        ClearSpeakerToneRecords();
        const uint32_t before = DisplayPresentCount();
        PushKey(key);
        Passes(0.3);
        EXPECT_EQ(DisplayPresentCount(), before + 1) << "one picture per scroll";
        for (const SpeakerToneRecord& t : SpeakerToneRecords())
            clicks += t.frequency == 50;
    }
    EXPECT_GT(clicks, 0u) << "no scroll changed the Sector under the pointer";
}

TEST_F(EditorWindow, WhileTheGameRunsTheWindowShowsSoAndAfterwardsTheSameMap) {
    Open("1024x768x24", 2, false);
    XRect inside;
    ASSERT_TRUE(WindowGeometry(window, &inside));
    ASSERT_EQ(inside.width, 640) << "shown one to one";
    // The stand-in takes a picture of the X screen while it runs.
    const StandInEngine engine = InstallStandInEngine(0, 1.0, x.screenDir + "/Xvfb_screen0");
    settings.gameprogram = engine.name.c_str();
    // The pointer off the window, so that the pictures hold the program's drawing alone.
    Drive({"mousemove", "1020", "760"});
    auto windowPixels = [&](const XScreen& screen, int rows) {
        std::vector<uint32_t> pixels;
        for (int py = 0; py < rows; py++)
            for (int px = 0; px < 640; px++)
                pixels.push_back(screen.At(inside.x + px, inside.y + py));
        return pixels;
    };
    auto framePixels = [](int rows) {
        std::vector<uint32_t> picture(size_t(640) * 480);
        FrameToArgb(picture.data());
        picture.resize(size_t(640) * rows);
        for (uint32_t& p : picture)
            p &= 0xFFFFFF;
        return picture;
    };
    constexpr int kAboveInfoBar = 480 - 12; // its free-memory figure changes from pass to pass
    XScreen before, during, after;
    ASSERT_TRUE(ReadXScreen(x, &before));

    // The editing frame's answerer: the model's status line is a box on the screen.
    const UserAnswerer* outside = SetUserAnswerer(&dialogAnswerer);
    Drive({"key", "F6"});
    SetUserAnswerer(outside);
    RemoveStandInEngine(engine);
    ASSERT_TRUE(ReadXScreen(x, &after));
    XServer whileRunning = x;
    whileRunning.screenDir = engine.dir + "/during";
    ASSERT_TRUE(ReadXScreen(whileRunning, &during)) << "the stand-in ran";
    EXPECT_EQ(StandInArguments(engine).size(), 6u);
    EXPECT_EQ(FindWindow("MAV II"), window) << "the same window throughout";
    EXPECT_TRUE(windowPixels(after, kAboveInfoBar) == windowPixels(before, kAboveInfoBar))
        << "the same view, repainted";
    EXPECT_TRUE(windowPixels(after, kAboveInfoBar) == framePixels(kAboveInfoBar));
    // The status line the editor showed while it waited, drawn again for comparing.
    StatusBox(-1, -1, "Playing MAP01 in \"%s\"...", engine.name.c_str());
    EXPECT_TRUE(windowPixels(during, 480) == framePixels(480))
        << "the window went on showing the editor's picture";
}

// The window opens at the largest whole multiple of the picture that fits the desktop; resized,
// the editor's screen takes the window's size at that pixel scale (or at `pixelscale`), with the
// menu bar and the info bar at the new edges; the size is kept for the next entry.
TEST_F(EditorWindow, AResizedWindowShowsMoreMapAtTheSamePixelScale) {
    Open("1600x1200x24", 2, true);
    ASSERT_EQ(GrWidth(), 640);
    XRect inside;
    ASSERT_TRUE(WindowGeometry(window, &inside));
    EXPECT_EQ(inside.width, 1280) << "twice the picture: the largest multiple that fits";
    EXPECT_EQ(inside.height, 960);

    const int16_t viewX = view.viewX, viewY = view.viewY;
    const float scale = view.viewScale;
    ASSERT_TRUE(XDoTool({"windowsize", "--sync", window, "1400", "1000"}));
    EXPECT_TRUE(PassUntil([] { return GrWidth() == 700 && GrHeight() == 500; }))
        << "screen " << GrWidth() << "x" << GrHeight();
    Passes(0.3);
    EXPECT_EQ(graphics.screenMaxX, 699);
    EXPECT_EQ(graphics.screenMaxY, 499);
    EXPECT_EQ(view.viewScale, scale) << "more map at the same scale";
    EXPECT_EQ(view.viewX, viewX);
    EXPECT_EQ(view.viewY, viewY);
    const uint8_t white = uint8_t(PaletteIndexOf(15));
    EXPECT_EQ(GrPixel(699, 0), white) << "the menu bar reaches the new right edge";
    EXPECT_EQ(GrPixel(350, 499 - 11), white) << "the info bar sits at the new bottom";
    EXPECT_EQ(GrPixel(699, 499 - 11), white);

    settings.pixelscale = 1;
    ASSERT_TRUE(XDoTool({"windowsize", "--sync", window, "1000", "800"}));
    EXPECT_TRUE(PassUntil([] { return GrWidth() == 1000 && GrHeight() == 800; }))
        << "screen " << GrWidth() << "x" << GrHeight();

    // Left and entered again: the screen keeps the size.
    ClearSelection(&state.selection);
    LeaveGraphics();
    EnterGraphics();
    EXPECT_EQ(GrWidth(), 1000);
    EXPECT_EQ(graphics.screenMaxY, 799);
    settings.pixelscale = 0;
}
