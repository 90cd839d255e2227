// The signals that end the program: caught once, then ended as the signal would end it.
#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Crashes, then requests to stop (SIGINT and SIGQUIT: Ctrl+C and Ctrl+\ in the terminal).
const int endingSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, //
                             SIGTERM, SIGHUP, SIGINT,  SIGQUIT};

// A stack overflow leaves no room on the normal stack for the handler.
alignas(16) char handlerStack[65536];

void (*caughtBy)(int signalNumber) = nullptr;
std::atomic_flag caught = ATOMIC_FLAG_INIT;

// The handler stays in place while it runs: reset to the default action as it is taken, the
// same signal sent again a moment later would end the program before the blocking mask is in
// place, its rescue unwritten. The mask keeps this thread from entering twice; another thread
// taking a signal meanwhile waits for the first to end the program. A fault inside the handler
// still ends it (the kernel does not deliver a blocked fault to a handler).
void OnCaughtSignal(int signalNumber) {
    if (caught.test_and_set()) {
        for (;;)
            pause();
    }
    caughtBy(signalNumber);
}

} // namespace

void CatchEndingSignals(void (*handler)(int signalNumber)) {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    caughtBy = handler;
    struct sigaction action {};
    action.sa_handler = OnCaughtSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // The others wait until the handler is done: one rescue at a time.
    for (int s : endingSignals)
        sigaddset(&action.sa_mask, s);
    for (int s : endingSignals)
        sigaction(s, &action, nullptr);
}

void EndBySignal(int signalNumber) {
    signal(signalNumber, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signalNumber);
    // Signals that do not end the program by default cannot reach here; be sure all the same.
    _exit(128 + signalNumber);
}

void WriteRaw(int fd, const char* text) {
    size_t length = strlen(text);
    while (length > 0) {
        ssize_t written = write(fd, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= size_t(written);
    }
}
