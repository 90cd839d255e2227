// The signals that end the program: a crash (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL) or a
// request to stop (SIGTERM, SIGHUP, SIGINT, SIGQUIT).
#pragma once

// Calls `handler` with the signal number when one of them arrives, on a stack of its own (a
// crash may be a stack overflow). The handler runs once: any of these signals arriving during
// it waits until it has ended the program, and a fault inside it ends the program.
void CatchEndingSignals(void (*handler)(int signalNumber));

// Ends the program as the signal would have without a handler (status and core dump included).
[[noreturn]] void EndBySignal(int signalNumber);

// Writes the text to a file descriptor with write(2) alone, as a signal handler may.
void WriteRaw(int fd, const char* text);
