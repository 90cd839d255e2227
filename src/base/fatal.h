// The one abnormal way out of the program.
#pragma once

// Reports the message after running the clean-up list (cleanup.h) and exits with 5.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Test hook: how FatalError ends the program once it has reported and tidied up (by default
// exit with the status). A fuzz target ends the one input instead of the whole run; the function
// must not return. Null restores the default.
using FatalExit = void (*)(int status);
void SetFatalExit(FatalExit exitProgram);

// Work that must not be lost when the program ends abnormally (the editor's unsaved level). It
// runs at most once: first thing in FatalError, or when a crash or stop signal arrives. It may
// run inside a signal handler, so it uses system calls and fixed buffers only, and it never
// calls FatalError. It returns the line to show last and log (naming what it saved), or null.
using Rescue = const char* (*)();
void SetRescue(Rescue rescue); // null: nothing to rescue
// Start-up: the crash and stop signals run the rescue, report, and end the program as the
// signal would.
void RescueOnEndingSignals();
