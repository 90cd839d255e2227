// The debug log MAV2.LOG.
#pragma once
#include <cstdio>

extern FILE* logFile;

// Appends to the log in debug mode; a format starting with ':' gets a time stamp first.
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text as it stands (no time stamp), with system calls alone: for signal handlers.
void WriteLogRaw(const char* text);
