// The sdl display under a real X server (Xvfb): the window opens, scripted keys arrive, a
// screenshot shows the frame that was drawn, and real keys and pointer moves (sent with xdotool)
// reach the program as BIOS codes and framebuffer pixels whatever the window's size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "platform/speaker.h"
#include "support/png_reader.h"
#include "support/wad_builder.h"
#include "support/x_server.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

TEST(SdlDisplay, WindowOpensTakesScriptedKeysAndShowsTheFrame) {
    XServer x = StartXvfb("1024x768x24");
    ASSERT_GT(x.pid, 0) << "Xvfb could not be started (Debian package xvfb)";
    ASSERT_FALSE(x.display.empty()) << "Xvfb reported no display number";
    UseXServer(x);

    std::string dir = MakeTempDir();
    std::string shot = dir + "/frame.png";
    WriteFileBytes(dir + "/input.txt", "screenshot " + shot + "\nkey x\nkey shift+tab\n");
    UseInputScript((dir + "/input.txt").c_str());
    LoadMainWad(Freedoom2Path());

    settings.video = 2;
    EnterGraphics();
    EXPECT_FALSE(DisplayIsHeadless());
    EXPECT_TRUE(DisplayIsOpen());
    EXPECT_EQ(graphics.graphicsMode, -2);
    ClearGraphicsScreen();
    RaisedBox(10, 10, 200, 100);
    SetDrawColour(4);
    ScreenText(20, 40, "MAV II");
    DetectMouse();
    ShowMouse(); // drawn into the window only, never into the framebuffer
    uint8_t white[3], red[3], grey[3];
    for (int c = 0; c < 3; c++) {
        white[c] = GrColourRegister(PaletteIndexOf(15))[c];
        red[c] = GrColourRegister(PaletteIndexOf(4))[c];
        grey[c] = GrColourRegister(PaletteIndexOf(7))[c];
    }

    SpeakerTone(440, 20); // a square wave through SDL audio (the dummy driver under ctest)
    ASSERT_FALSE(SpeakerToneRecords().empty());
    EXPECT_EQ(SpeakerToneRecords().back().frequency, 440);
    EXPECT_EQ(ReadKey(), CharKeyCode('x'));
    EXPECT_EQ(ReadKey(), KEY_SHIFT_TAB);
    EXPECT_EQ(ShiftFlags(), SHIFT_LEFT);
    LeaveGraphics();
    EXPECT_FALSE(DisplayIsOpen());
    DisplayShutdown();
    CloseAllWads();
    UseInputScript(nullptr);
    StopXvfb(x);

    RgbImage image;
    ASSERT_TRUE(ReadPng(shot, &image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    auto expect = [&](int px, int py, const uint8_t* reg, const char* what) {
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(image.At(px, py, c), reg[c] << 2 | reg[c] >> 4)
                << what << " at " << px << "," << py << " component " << c;
    };
    expect(10, 10, white, "the box's top left edge");
    expect(100, 50, grey, "the box's inside");
    // The 'M' of the text: its first column is lit from the top row.
    expect(20, 40, red, "the text");
}

namespace {

struct MouseState {
    int16_t x, y, buttons;
};

// Reads the mouse until the state is the one wanted, pumping the window in between; gives the
// last state read when it does not come within a few seconds.
MouseState AwaitMouse(MouseState want) {
    MouseState got{-1, -1, -1};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        MouseRead(&got.x, &got.y, &got.buttons);
        if (got.x == want.x && got.y == want.y && got.buttons == want.buttons) break;
        KeyWaiting();
    }
    return got;
}

} // namespace

TEST(SdlDisplay, RealKeysAndPointerMovesThroughTheWindow) {
    alarm(120); // a lost event must fail the test, not hang it
    // A large screen, so that the window opens at three times the framebuffer's size (the
    // largest whole multiple that fits).
    XServer x = StartXvfb("2048x1536x24");
    ASSERT_GT(x.pid, 0) << "Xvfb could not be started (Debian package xvfb)";
    ASSERT_FALSE(x.display.empty());
    UseXServer(x);
    UseInputScript(nullptr);
    settings.video = 2;
    EnterGraphics();
    ASSERT_TRUE(DisplayIsOpen());
    DetectMouse();
    ConfineMouseToScreen();
    ShowMouse();
    KeyWaiting(); // let the window appear

    std::string window;
    ASSERT_TRUE(XDoTool({"search", "--sync", "--name", "MAV II"}, &window));
    window = window.substr(0, window.find('\n'));
    ASSERT_TRUE(XDoTool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(XDoTool({"key", "F2", "shift+Tab", "alt+f", "Escape", "Up", "KP_Enter"}));
    ASSERT_TRUE(XDoTool({"type", "a+Q"}));
    ASSERT_TRUE(XDoTool({"key", "Scroll_Lock", "z", "Scroll_Lock", "z"}));
    struct Key {
        uint16_t code, flags;
    } want[] = {{KEY_F2, 0},          {KEY_SHIFT_TAB, SHIFT_LEFT},
                {0x2100, SHIFT_ALT},  {KEY_ESC, 0},
                {KEY_UP, 0},          {KEY_ENTER, 0},
                {0x1E61, 0},          {0x0D2B, SHIFT_LEFT},
                {0x1051, SHIFT_LEFT}, {0x2C7A, SHIFT_SCROLL_LOCK},
                {0x2C7A, 0}};
    for (const Key& k : want) {
        uint16_t code = ReadKey();
        EXPECT_EQ(code, k.code) << std::hex << "got 0x" << code << " want 0x" << k.code;
        EXPECT_EQ(ShiftFlags() & 0x1F, k.flags) << std::hex << "key 0x" << k.code;
    }

    // The window is three times the framebuffer's size: window pixel (301, 151) is pixel
    // (100, 50).
    ASSERT_TRUE(XDoTool({"mousemove", "--window", window, "301", "151"}));
    MouseState at = AwaitMouse({100, 50, 0});
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 50);
    ASSERT_TRUE(XDoTool({"mousedown", "3"}));
    at = AwaitMouse({100, 50, MOUSE_RIGHT});
    EXPECT_EQ(at.buttons, MOUSE_RIGHT);
    ASSERT_TRUE(XDoTool({"mouseup", "3"}));
    at = AwaitMouse({100, 50, 0});
    EXPECT_EQ(at.buttons, 0);

    // Squeezed to 640 x 960 the picture keeps its shape: 240 pixels of bars above and below.
    ASSERT_TRUE(XDoTool({"windowsize", "--sync", window, "640", "960"}));
    KeyWaiting();
    ASSERT_TRUE(XDoTool({"mousemove", "--window", window, "100", "290"}));
    at = AwaitMouse({100, 50, 0});
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 50);
    ASSERT_TRUE(XDoTool({"mousemove", "--window", window, "630", "950"}));
    at = AwaitMouse({630, 479, 0});
    EXPECT_EQ(at.y, 479) << "below the picture the pointer stays on its last row";

    // Back to text mode and into graphics again: the same window, as the user sized it.
    LeaveGraphics();
    EXPECT_FALSE(DisplayIsOpen());
    EnterGraphics();
    ASSERT_TRUE(DisplayIsOpen());
    std::string again;
    ASSERT_TRUE(XDoTool({"search", "--sync", "--onlyvisible", "--name", "MAV II"}, &again));
    EXPECT_EQ(again.substr(0, again.find('\n')), window);
    ASSERT_TRUE(XDoTool({"mousemove", "--window", window, "100", "290"}));
    at = AwaitMouse({100, 50, 0});
    EXPECT_EQ(at.y, 50) << "still 640 x 960 with bars";

    // The pointer is drawn into the window's picture exactly while the counter says so.
    uint32_t tip = 0, inside = 0;
    PlaceMouse(300, 200);
    KeyWaiting();
    ASSERT_TRUE(DisplayPresentedPixel(300, 200, &tip));
    ASSERT_TRUE(DisplayPresentedPixel(301, 202, &inside));
    EXPECT_EQ(tip, 0xFF000000u) << "the pointer's black outline";
    EXPECT_EQ(inside, 0xFFFFFFFFu) << "the pointer's white inside";
    HideMouse();
    KeyWaiting();
    ASSERT_TRUE(DisplayPresentedPixel(301, 202, &inside));
    std::vector<uint32_t> background(640 * 480);
    FrameToArgb(background.data());
    EXPECT_EQ(inside, background[202 * 640 + 301]) << "hidden: only the framebuffer";
    EXPECT_EQ(GrPixel(301, 202), 0) << "the pointer never enters the framebuffer";

    LeaveGraphics();
    DisplayShutdown();
    StopXvfb(x);
    alarm(0);
}
