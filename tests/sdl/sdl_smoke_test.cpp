// The sdl display under a real X server (Xvfb): the window opens, scripted keys arrive, and a
// screenshot shows the frame that was drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "shell/settings.h"
#include "support/png_reader.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

// POSIX leaves this declaration to the program. It passes the test's own environment on to Xvfb.
extern char** environ;

namespace {

// A pid of -1 means that nothing was started. A running server can still have an empty `display`
// if it reported no number in time, so callers check both.
struct XServer {
    pid_t pid = -1;
    std::string display;
};

// Starts Xvfb on a display number of its own choosing, which it reports through a pipe.
XServer StartXvfb() {
    XServer server;
    int fds[2];
    if (pipe(fds) != 0) return server;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes descriptor 3 in the child, matching the "-displayfd 3" argument
    // below.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                          "1024x768x24", "-nolisten",  "tcp", nullptr};
    int spawned =
        posix_spawnp(&server.pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its own write end once the child has a copy. Otherwise the read below
    // would not see the end of the pipe if Xvfb exits without reporting.
    close(fds[1]);
    if (spawned != 0) {
        server.pid = -1;
        close(fds[0]);
        return server;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // Waits up to 20 seconds for each byte and stops at the newline, at the end of the pipe or on
    // a timeout. "99" and a newline become the display ":99".
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!number.empty()) server.display = ":" + number;
    return server;
}

void StopXvfb(const XServer& server) {
    // A pid of -1 must not reach kill, which would then signal every process it may.
    if (server.pid <= 0) return;
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
}

} // namespace

TEST(SdlDisplay, WindowOpensTakesScriptedKeysAndShowsTheFrame) {
    XServer x = StartXvfb();
    ASSERT_GT(x.pid, 0) << "Xvfb could not be started (Debian package xvfb)";
    ASSERT_FALSE(x.display.empty()) << "Xvfb reported no display number";
    // The environment has to be complete before EnterGraphics opens the window.
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("MAV2_DISPLAY", "sdl", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    std::string dir = MakeTempDir();
    std::string shot = dir + "/frame.png";
    // The screenshot comes first in the script, yet it must show what is drawn further down: it is
    // taken once ReadKey asks for input.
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
    // The colours are read while graphics mode is still on and compared after everything has been
    // shut down.
    uint8_t white[3], red[3], grey[3];
    for (int c = 0; c < 3; c++) {
        white[c] = GrColourRegister(PaletteIndexOf(15))[c];
        red[c] = GrColourRegister(PaletteIndexOf(4))[c];
        grey[c] = GrColourRegister(PaletteIndexOf(7))[c];
    }

    EXPECT_EQ(ReadKey(), CharKeyCode('x'));
    EXPECT_EQ(ReadKey(), KEY_SHIFT_TAB);
    EXPECT_EQ(ShiftFlags(), SHIFT_LEFT);
    LeaveGraphics();
    EXPECT_FALSE(DisplayIsOpen());
    // The display is shut down while its X server still runs; StopXvfb follows later.
    DisplayShutdown();
    CloseAllWads();
    UseInputScript(nullptr);
    StopXvfb(x);

    RgbImage image;
    ASSERT_TRUE(ReadPng(shot, &image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // Colour registers hold 6 bits and the PNG 8, so the top two bits are repeated at the bottom:
    // 63 becomes 255 and 42 becomes 170.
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
