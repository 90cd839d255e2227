// Memory figures of the machine, read from the kernel's /proc/meminfo (sysconf as a fallback).
#include "platform/meminfo.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {
// Answers with the override when one is set, otherwise with MemAvailable from /proc/meminfo, then
// with free pages times page size, and with 0 when none of these can be read.
int64_t overrideBytes = -1;

bool ReadMemAvailable(uint64_t* bytes) {
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr) return false;
    char line[128];
    bool found = false;
    unsigned long long kib = 0;
    // Lines with another label convert nothing, so the loop runs on to the matching one.
    while (!found && std::fgets(line, sizeof line, file) != nullptr)
        found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
    std::fclose(file);
    if (found) *bytes = static_cast<uint64_t>(kib) * 1024;
    return found;
}
} // namespace

uint64_t AvailableMemoryBytes() {
    // Zero is a valid override; only negative values mean none.
    if (overrideBytes >= 0) return static_cast<uint64_t>(overrideBytes);
    uint64_t bytes = 0;
    if (ReadMemAvailable(&bytes)) return bytes;
    const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * pageSize : 0;
}

void OverrideAvailableMemory(int64_t bytes) {
    overrideBytes = bytes;
}
