// FatalError: the rescue first, then the clean-up list (graphics left, level and WADs freed), the
// report, and exit 5; the crash and stop signals rescue and report the same way.
#include "base/fatal.h"

#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/cleanup.h"
#include "base/log.h"
#include "base/settings.h"
#include "base/tones.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/signals.h"

namespace {

bool inFatalError = false;
FatalExit fatalExit = nullptr;
Rescue rescue = nullptr;
volatile sig_atomic_t rescued = 0;
// Formatted before the clean-ups run, since the message is shown after the screen is left; no
// memory is asked for, as running out of it is one of the errors.
char message[8192];
bool reported = false;

// The rescue's line, or null when there is nothing (more) to rescue.
const char* RunRescue() {
    if (!rescue || rescued) return nullptr;
    rescued = 1;
    return rescue();
}

const char* SignalName(int signalNumber) {
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGABRT:
        return "SIGABRT (aborted)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGTERM:
        return "SIGTERM (terminated)";
    case SIGHUP:
        return "SIGHUP (hang-up)";
    case SIGINT:
        return "SIGINT (interrupted)";
    case SIGQUIT:
        return "SIGQUIT (quit)";
    default:
        return "a signal";
    }
}

// Only system calls here: the signal may have come in the middle of a stdio or malloc call. Of
// the clean-up list only the replacement files go (unlink is safe here); the rest needs the
// library. A game engine being waited for must not outlive the editor, nor its folder.
void OnEndingSignal(int signalNumber) {
    const char* saved = RunRescue();
    RemovePendingReplacements();
    StopRunningProgram();
    RemovePendingFolders();
    WriteRaw(STDOUT_FILENO, "\nmav2: stopped by ");
    WriteRaw(STDOUT_FILENO, SignalName(signalNumber));
    WriteRaw(STDOUT_FILENO, "\n");
    if (saved) {
        WriteRaw(STDOUT_FILENO, saved);
        WriteLogRaw(saved);
    }
    EndBySignal(signalNumber);
}

// The error is over once the program ends, or once a test hook has ended the one run.
[[noreturn]] void EndProgram(bool tidied) {
    inFatalError = false;
    reported = false;
    if (fatalExit) fatalExit(5);
    if (!tidied) _exit(5);
    exit(5);
}

void Report(FILE* out, const char* text) {
    fprintf(out, "\nProgram Error: *** %s ***\n", text);
}

void ReportMessage() {
    reported = true;
    Report(stdout, message);
    if (settings.debug == 1 && logFile) Report(logFile, message);
}

} // namespace

void FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (inFatalError) {
        // A second error while tidying up (say, a swapped-out array that cannot be read back):
        // report both, run what is left of the list (the failed clean-up is already off it) and
        // end at once.
        char second[sizeof message];
        vsnprintf(second, sizeof second, format, args);
        va_end(args);
        if (!reported) ReportMessage();
        Report(stdout, second);
        RunCleanUps(Ending::Fatal);
        fflush(nullptr);
        EndProgram(false);
    }
    inFatalError = true;
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // The user's work first, before any of the tidying up below can fail.
    const char* saved = RunRescue();
    WarnTone();
    WarnTone();
    RunCleanUps(Ending::Fatal);
    ReportMessage();
    if (saved) {
        fputs(saved, stdout);
        WriteLog("%s", saved);
    }
    EndProgram(true);
}

void SetRescue(Rescue newRescue) {
    rescue = newRescue;
    rescued = 0;
}

void RescueOnEndingSignals() {
    CatchEndingSignals(OnEndingSignal);
}

void SetFatalExit(FatalExit exitProgram) {
    fatalExit = exitProgram;
}
