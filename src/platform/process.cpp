// Starting another program (the game engine) and waiting for it to end.
#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/display.h"

// Starts a child program and polls for its end, pumping the display between polls so that the
// window goes on answering. runningProgram carries the child's pid from the waiting loop to
// StopRunningProgram, which may cut in from a signal handler. SplitArguments stands apart and
// turns a settings string into an argument list.
extern char** environ;

namespace {

// The program being waited for, 0 when none: a signal handler reads it.
volatile sig_atomic_t runningProgram = 0;

// Checks without blocking. ECHILD counts as ended, because there is then no child left to wait
// for.
bool Reaped(pid_t pid) {
    pid_t done;
    do {
        done = waitpid(pid, nullptr, WNOHANG);
    } while (done < 0 && errno == EINTR);
    return done == pid || (done < 0 && errno == ECHILD);
}

} // namespace

ProgramResult RunProgramAndWait(const std::string& program,
                                const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp needs the closing null. The pointers before it borrow the caller's strings,
    // which outlive the call.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) return {false, -1, std::strerror(failed)};
    runningProgram = pid;
    int status = 0;
    for (;;) {
        // WNOHANG returns at once, so the display gets its turn; an interrupted call (EINTR) just
        // goes round again.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            runningProgram = 0;
            return {true, -1, std::strerror(errno)};
        }
        // The editor's window keeps answering its window system while the game runs.
        DisplayPump(20);
        if (DisplayIsHeadless()) usleep(20000);
    }
    runningProgram = 0;
    return {true, WIFEXITED(status) ? WEXITSTATUS(status) : -1, ""};
}

void StopRunningProgram() {
    const pid_t pid = runningProgram;
    if (pid <= 0) return;
    runningProgram = 0;
    kill(pid, SIGTERM);
    // 100 rounds of 10 ms give the second of grace.
    for (int i = 0; i < 100; i++) {
        if (Reaped(pid)) return;
        const struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    // SIGKILL cannot be caught, so the blocking wait below comes to an end.
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::vector<std::string> SplitArguments(const char* text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (const char* p = text ? text : ""; *p; p++) {
        if (*p == '"') {
            quoted = !quoted;
            // A quote alone starts a word, so "" yields an empty argument.
            inWord = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *p;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}
