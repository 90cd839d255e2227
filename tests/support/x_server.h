// An X server of the tests' own (Xvfb), a window manager on it, xdotool, and the screen's pixels.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct XServer {
    pid_t pid = -1;
    std::string display;  // ":N"
    std::string screenDir; // where Xvfb keeps its screen as a file, when asked to
};

// Starts Xvfb on a display number of its own choosing (screen such as "1280x1024x24"); with
// `keepScreen` its screen is readable through ReadXScreen. pid -1 when it could not start.
XServer StartXvfb(const char* screen, bool keepScreen = false);
void StopXvfb(const XServer& server);
// Points the program at the X server for the sdl display (DISPLAY, MAV2_DISPLAY=sdl).
void UseXServer(const XServer& x);

// Starts Debian's openbox on the server in use and waits until it manages the screen; -1 when
// it could not start.
pid_t StartOpenbox();
void StopProcess(pid_t pid);

// Runs a program with these arguments and waits for it; true when it succeeded. Its standard
// output goes to `output` when given.
bool RunTool(const std::string& program, std::vector<std::string> args,
             std::string* output = nullptr);
inline bool XDoTool(std::vector<std::string> args, std::string* output = nullptr) {
    return RunTool("xdotool", std::move(args), output);
}
// Starts xdotool with these arguments without waiting (a chain of steps with "sleep" between,
// while the program takes the events); the caller waits with AwaitProcess.
pid_t StartXDoTool(std::vector<std::string> args);
bool AwaitProcess(pid_t pid);

// The first window whose name matches, as xdotool names it (a decimal id); empty if none.
std::string FindWindow(const char* name);

struct XRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The inside of a window on the screen (xwininfo).
bool WindowGeometry(const std::string& window, XRect* inside);
// The frame the window manager drew around it: left, right, top, bottom (_NET_FRAME_EXTENTS).
bool FrameExtents(const std::string& window, int extents[4]);

struct XScreen {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};
// The screen as Xvfb keeps it (StartXvfb with keepScreen).
bool ReadXScreen(const XServer& server, XScreen* screen);
