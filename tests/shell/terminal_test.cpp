// The single-key read of the paged listings on a real terminal: raw while waiting, restored after.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// mav2 running on a pseudo-terminal, with both ends of the terminal kept here.
class TerminalTest : public ::testing::Test {
  protected:
    std::string dir;
    int master = -1, slave = -1;
    pid_t child = -1;
    std::string screen;

    void SetUp() override {
        dir = MakeTempDir();
        WadBuilder main;
        main.kind = "IWAD";
        for (int i = 0; i < 60; i++)
            main.Add(i == 0 ? std::string("MAP01") : std::string("E").append(std::to_string(i)));
        main.WriteTo(dir + "/main.wad");
    }

    void Start() {
        Stop();
        screen.clear();
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            close(master);
            if (chdir(dir.c_str()) != 0) _exit(99);
            setenv("MAV2_DISPLAY", "headless", 1);
            execl(MAV2_BINARY, "mav2", "-w", "main.wad", static_cast<char*>(nullptr));
            _exit(98);
        }
    }

    void Stop() {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        child = -1;
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
        master = slave = -1;
    }

    void TearDown() override {
        Stop();
        std::filesystem::remove_all(dir);
    }

    // Reads the terminal's output until `text` shows after what was seen before; false after
    // ten seconds without it.
    bool WaitFor(const std::string& text) {
        size_t from = screen.size();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) return false;
            screen.append(buffer, size_t(got));
            from = from > text.size() ? from - text.size() : 0;
        }
        return true;
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(write(master, keys.data(), keys.size()), ssize_t(keys.size()));
    }

    // Whether the terminal reads lines with echo again, as the shell found it.
    bool LineMode() {
        termios now;
        EXPECT_EQ(tcgetattr(slave, &now), 0);
        return (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
    }
    // Whether the terminal turns to one key without echo within ten seconds (the prompt shows
    // just before the switch).
    bool RawMode() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            termios now;
            EXPECT_EQ(tcgetattr(slave, &now), 0);
            if (!(now.c_lflag & ICANON) && !(now.c_lflag & ECHO)) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            usleep(1000);
        }
    }
};

const char* const kPagePrompt = "[Q to abort, any other key to continue]";

} // namespace

TEST_F(TerminalTest, OneKeyWithoutEchoThenLineModeAgain) {
    Start();
    ASSERT_TRUE(WaitFor("[? for help]> ")) << screen;
    EXPECT_TRUE(LineMode());
    Type("m\n");
    ASSERT_TRUE(WaitFor(kPagePrompt)) << screen;
    EXPECT_TRUE(RawMode());
    Type("%"); // one key goes on, no Enter needed
    ASSERT_TRUE(WaitFor(kPagePrompt)) << screen;
    Type("q");
    ASSERT_TRUE(WaitFor("[? for help]> ")) << screen;
    EXPECT_TRUE(LineMode());
    EXPECT_EQ(screen.find("%"), std::string::npos) << "the key is not echoed";
    Type("q\n");
    ASSERT_TRUE(WaitFor("Goodbye...")) << screen;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    child = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TerminalTest, SignalsDuringTheKeyWaitRestoreLineMode) {
    struct {
        const char* how;
        int signal;
    } cases[] = {{"kill", SIGTERM}, {"\x03", SIGINT}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.signal);
        Start();
        ASSERT_TRUE(WaitFor("[? for help]> ")) << screen;
        Type("m\n");
        ASSERT_TRUE(WaitFor(kPagePrompt)) << screen;
        ASSERT_TRUE(RawMode());
        if (std::string(c.how) == "kill") {
            kill(child, c.signal);
        } else {
            Type(c.how); // the terminal's own interrupt keys still work
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        child = -1;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        EXPECT_TRUE(LineMode());
    }
}
