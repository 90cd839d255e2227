// FatalError: report, leave graphics, free the level, the texture lists and the WADs, exit 5.
#include "shell/fatal.h"

#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "level/level.h"
#include "level/textures.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

bool inFatalError = false;
FatalExit fatalExit = nullptr;
Rescue rescue = nullptr;
volatile sig_atomic_t rescued = 0;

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
    case SIGTERM:
        return "SIGTERM (terminated)";
    case SIGHUP:
        return "SIGHUP (hang-up)";
    default:
        return "a signal";
    }
}

// Only system calls here: the signal may have come in the middle of a stdio or malloc call.
void OnEndingSignal(int signalNumber) {
    const char* saved = RunRescue();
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
    if (fatalExit) fatalExit(5);
    if (!tidied) _exit(5);
    exit(5);
}

void Report(FILE* out, const char* format, va_list args) {
    fputs("\nProgram Error: *** ", out);
    vfprintf(out, format, args);
    fputs(" ***\n", out);
}

} // namespace

void FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (inFatalError) {
        // A second error while tidying up (say, a swapped-out array that cannot be read back):
        // report it too, but skip the clean-up that failed, so this cannot recurse.
        Report(stdout, format, args);
        va_end(args);
        RemovePendingReplacements();
        fflush(nullptr);
        EndProgram(false);
    }
    inFatalError = true;
    // The user's work first, before any of the tidying up below can fail.
    const char* saved = RunRescue();
    WarnTone();
    WarnTone();
    if (graphics.graphicsMode != 0) {
        WaitMilliseconds(1000);
        LeaveGraphics();
    }
    va_list logArgs;
    va_copy(logArgs, args);
    Report(stdout, format, args);
    if (settings.debug == 1 && logFile) Report(logFile, format, logArgs);
    va_end(logArgs);
    va_end(args);
    if (saved) {
        fputs(saved, stdout);
        WriteLog("%s", saved);
    }
    RemovePendingReplacements();
    UnloadLevel();
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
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
