// FatalError: report, leave graphics, free the level, the texture lists and the WADs, exit 5.
#include "shell/fatal.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "level/level.h"
#include "level/textures.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

bool inFatalError = false;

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
        _exit(5);
    }
    inFatalError = true;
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
    RemovePendingReplacements();
    UnloadLevel();
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
    exit(5);
}
