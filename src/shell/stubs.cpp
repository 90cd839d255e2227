// Placeholders until the start-up subsystem lands.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "shell/fatal.h"
#include "shell/log.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/sound.h"

// Defines the shared settings and log handle, with minimal services around them: log text and
// tones are dropped, and memory requests go straight to the C library. Only FatalError has a
// visible effect, printing its message and ending the process with status 5.
Settings settings;
FILE* logFile = nullptr;

void WriteLog(const char*, ...) {}
void FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printf("\nProgram Error: *** ");
    vprintf(format, args);
    printf(" ***\n");
    va_end(args);
    exit(5);
}
void WarnTone() {}
void PlayTone(uint16_t, uint16_t) {}
// malloc(0) may return null, which looks like a failure, so an empty request asks for one byte.
void* MemAlloc(uint16_t size) { return malloc(size ? size : 1); }
void* MemRealloc(void* block, uint16_t size) { return realloc(block, size ? size : 1); }
void MemFree(void* block) { free(block); }
void* BigAlloc(uint32_t size) { return malloc(size ? size : 1); }
void* BigRealloc(void* block, uint32_t size) { return realloc(block, size ? size : 1); }
void BigFree(void* block) { free(block); }
void FailNextAllocations(int) {}
