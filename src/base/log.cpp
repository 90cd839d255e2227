// The debug log MAV2.LOG: written only in debug mode, with a time stamp before ':' lines.
#include "base/log.h"

#include <cstdarg>

#include "base/settings.h"
#include "platform/clock.h"
#include "platform/signals.h"

FILE* logFile = nullptr;

void WriteLog(const char* format, ...) {
    if (settings.debug != 1 || !logFile) return;
    if (format[0] == ':') {
        char stamp[25];
        LocalTimeText(stamp);
        fputs(stamp, logFile);
    }
    va_list args;
    va_start(args, format);
    vfprintf(logFile, format, args);
    va_end(args);
    // The log is for finding out what happened before a crash: keep it on disk.
    fflush(logFile);
}

void WriteLogRaw(const char* text) {
    if (settings.debug == 1 && logFile) WriteRaw(fileno(logFile), text);
}
