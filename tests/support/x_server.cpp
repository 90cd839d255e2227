// An X server of the tests' own (Xvfb), a window manager on it, xdotool, and the screen's pixels.
#include "support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/wad_builder.h"

// Starts and stops the helper programs that tests on a real X screen need, and turns their output
// into values. The usual order is StartXvfb, then UseXServer, then the window manager and the
// tools, because children inherit the environment as it stands when they are spawned. Short-lived
// tools go through RunTool, which collects their output through a pipe and waits for them;
// long-lived ones are handed back as a pid that the caller must end or await. Screen pixels come
// from the file Xvfb keeps, not through a tool.
extern char** environ;

namespace {

// The pointers lead into the caller's strings, so both arguments must stay alive and unchanged
// until the spawn. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> Argv(std::string& program, std::vector<std::string>& args) {
    std::vector<char*> argv{program.data()};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    // Without the cast a byte of 0x80 or more could be sign-extended and spoil the higher bits.
    // The caller checks that four bytes are there.
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

} // namespace

// Xvfb picks a free display itself and writes its number and a newline to descriptor 3, which is
// the writing end of a pipe. Reading that line also serves as the wait until the server is ready.
XServer StartXvfb(const char* screen, bool keepScreen) {
    XServer server;
    if (keepScreen) server.screenDir = MakeTempDir();
    int fds[2];
    if (pipe(fds) != 0) return server;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    if (keepScreen) args.insert(args.end(), {"-fbdir", server.screenDir});
    std::string program = "Xvfb";
    std::vector<char*> argv = Argv(program, args);
    int spawned = posix_spawnp(&server.pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the writing end must go, or the read below would never see the end of
    // the pipe if Xvfb exits early.
    close(fds[1]);
    if (spawned != 0) {
        server.pid = -1;
        close(fds[0]);
        return server;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // Waits up to 20 seconds for each byte and stops at the newline, at a timeout or at the end of
    // the pipe.
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // Without a number the display stays empty although pid is set, so the caller can still stop
    // the process.
    if (!number.empty()) server.display = ":" + number;
    return server;
}

void StopXvfb(const XServer& server) {
    StopProcess(server.pid);
}

void UseXServer(const XServer& x) {
    // The last argument 1 replaces values already in the environment.
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("MAV2_DISPLAY", "sdl", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

pid_t StartOpenbox() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "openbox";
    std::vector<std::string> args;
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, "openbox", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    // It manages the screen once it has published the desktop's work area. The wait is long
    // because the sanitizer builds' tests run side by side with games and builds on a busy machine.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        std::string out;
        // The equals sign appears only when the property has a value; until then the loop asks
        // again every 50 milliseconds.
        if (RunTool("xprop", {"-root", "_NET_WORKAREA"}, &out) && out.find('=') != out.npos)
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    StopProcess(pid);
    return -1;
}

void StopProcess(pid_t pid) {
    // To kill, 0 means the whole process group and -1 every process it may signal, so a failed
    // start must not get that far.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool RunTool(const std::string& name, std::vector<std::string> args, std::string* output) {
    std::string program = name;
    std::vector<char*> argv = Argv(program, args);
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int spawned = posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    // Reads to the end of the output before waiting: a child that fills the pipe would otherwise
    // block while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fds[0]);
    // Filled even when the program then turns out to have failed.
    if (output) *output = text;
    return AwaitProcess(pid);
}

pid_t StartXDoTool(std::vector<std::string> args) {
    std::string program = "xdotool";
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

bool AwaitProcess(pid_t pid) {
    int status = 0;
    // waitpid would take 0 or a negative pid as a wait for other children.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return false;
    // Death by a signal counts as failure, like a non-zero exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FindWindow(const char* name) {
    std::string out;
    // With --sync xdotool itself waits for a match, so callers need no loop. Of several matches
    // the first line is taken.
    if (!XDoTool({"search", "--sync", "--onlyvisible", "--name", name}, &out)) return "";
    return out.substr(0, out.find('\n'));
}

bool WindowGeometry(const std::string& window, XRect* inside) {
    // xwininfo, not xdotool: under a window manager xdotool adds the frame's edges.
    std::string out;
    if (!RunTool("xwininfo", {"-id", window}, &out)) return false;
    const struct {
        const char* label;
        int* field;
    } fields[] = {{"Absolute upper-left X:", &inside->x},
                  {"Absolute upper-left Y:", &inside->y},
                  {"Width:", &inside->width},
                  {"Height:", &inside->height}};
    for (const auto& f : fields) {
        size_t at = out.find(f.label);
        // A missing label ends the search, with the fields before it already written.
        if (at == out.npos) return false;
        *f.field = atoi(out.c_str() + at + strlen(f.label));
    }
    return true;
}

bool FrameExtents(const std::string& window, int extents[4]) {
    std::string out;
    if (!RunTool("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}, &out)) return false;
    size_t eq = out.find('=');
    if (eq == out.npos) return false;
    // Text such as " 1, 1, 20, 5" must give all four numbers.
    return sscanf(out.c_str() + eq + 1, " %d, %d, %d, %d", &extents[0], &extents[1], &extents[2],
                  &extents[3]) == 4;
}

bool ReadXScreen(const XServer& server, XScreen* screen) {
    std::ifstream in(server.screenDir + "/Xvfb_screen0", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An XWD file: a header of big-endian words, the colour map, then the pixels.
    if (bytes.size() < 100) return false;
    const uint32_t headerSize = BigEndian32(bytes, 0), width = BigEndian32(bytes, 16),
                   height = BigEndian32(bytes, 20), bitsPerPixel = BigEndian32(bytes, 44),
                   bytesPerLine = BigEndian32(bytes, 48), colours = BigEndian32(bytes, 76);
    // Each colour map entry takes 12 bytes.
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    // Checked before any pixel is read. A 1280x1024 screen with 5120 bytes per line needs 5242880
    // bytes after the colour map.
    if (bitsPerPixel != 32 || bytes.size() < start + size_t(bytesPerLine) * height) return false;
    screen->width = int(width), screen->height = int(height);
    screen->pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++) {
            // Rows are stepped by bytesPerLine rather than 4 * width, since a line may be padded.
            const unsigned char* p =
                reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * bytesPerLine + 4 * x;
            // Blue comes first in the file: the bytes 10 20 30 (hex) become 0x302010.
            screen->pixels[size_t(y) * width + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    return true;
}
