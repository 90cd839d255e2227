// The text console: line input, and one key without echo from a terminal in raw mode or a pipe.
#include "platform/console.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

FILE* consoleInput = nullptr;

FILE* Input() {
    return consoleInput ? consoleInput : stdin;
}

// The terminal's settings while raw mode is on, so that any way out can put them back.
struct termios savedTerminal;
volatile sig_atomic_t rawModeOn = 0;

void RestoreTerminal() {
    if (rawModeOn) {
        // TCSANOW: keys typed meanwhile are kept for the next read.
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        rawModeOn = 0;
    }
}

const int restoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
// The handlers in place before the key wait, put back when it ends or a signal comes.
struct sigaction previousHandlers[std::size(restoringSignals)];

void RestorePreviousHandlers() {
    for (size_t i = 0; i < std::size(restoringSignals); i++)
        sigaction(restoringSignals[i], &previousHandlers[i], nullptr);
}

// The terminal first, then whatever the program does with the signal (its clean-ups, or the
// default action).
void RestoreTerminalAndRaise(int signalNumber) {
    RestoreTerminal();
    RestorePreviousHandlers();
    raise(signalNumber);
}

void InstallRestoreHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    atexit(RestoreTerminal);
}

// One key from the terminal: canonical input and echo off for the one read, signals still on.
int ReadTerminalKey() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return getc(Input());
    InstallRestoreHandlers();
    struct sigaction restoring {};
    restoring.sa_handler = RestoreTerminalAndRaise;
    sigemptyset(&restoring.sa_mask);
    for (size_t i = 0; i < std::size(restoringSignals); i++)
        sigaction(restoringSignals[i], &restoring, &previousHandlers[i]);
    struct termios raw = savedTerminal;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    rawModeOn = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char key;
    ssize_t got;
    do {
        got = read(STDIN_FILENO, &key, 1);
    } while (got < 0 && errno == EINTR);
    RestoreTerminal();
    RestorePreviousHandlers();
    return got == 1 ? key : -1;
}

} // namespace

void SetConsoleInput(FILE* input) {
    consoleInput = input;
}

bool ReadConsoleLine(char* buffer, int size) {
    fflush(stdout);
    FILE* input = Input();
    if (!fgets(buffer, size, input)) {
        buffer[0] = '\0';
        return false;
    }
    size_t length = strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\n') {
        buffer[--length] = '\0';
    } else {
        // Too long for the buffer: drop the rest of the line.
        int c;
        while ((c = getc(input)) != EOF && c != '\n') {
        }
    }
    if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
    return true;
}

int ReadConsoleKey() {
    fflush(stdout);
    FILE* input = Input();
    if (input == stdin && isatty(STDIN_FILENO)) return ReadTerminalKey();
    int c = getc(input);
    return c == EOF ? -1 : c;
}
