// Memory figures of the machine, read from the kernel's /proc/meminfo (sysconf as a fallback).
#include "platform/meminfo.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
int64_t overrideBytes = -1;
const char* cgroupFolder = nullptr;
const char* selfCgroupFile = nullptr;

constexpr uint64_t kUnlimited = UINT64_MAX;

// The process's figure `name` of /proc/self/status (VmSize, VmData), in bytes; false if absent.
bool ReadOwnStatus(const char* name, uint64_t* bytes) {
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr) return false;
    char line[256];
    const size_t length = std::strlen(name);
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file) != nullptr) {
        unsigned long long kib = 0;
        found = std::strncmp(line, name, length) == 0 && line[length] == ':' &&
                std::sscanf(line + length + 1, "%llu", &kib) == 1;
        if (found) *bytes = uint64_t(kib) * 1024;
    }
    std::fclose(file);
    return found;
}

// What a resource limit leaves of it, given what the process uses of it now.
uint64_t LimitRoom(int resource, const char* usedFigure) {
    struct rlimit limit;
    uint64_t used = 0;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
    if (!ReadOwnStatus(usedFigure, &used)) return kUnlimited;
    return uint64_t(limit.rlim_cur) > used ? uint64_t(limit.rlim_cur) - used : 0;
}

// A number in a cgroup file; false for "max" (no limit), a missing file or anything else.
bool ReadCgroupNumber(const std::string& path, uint64_t* value) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    unsigned long long number = 0;
    const bool read = std::fscanf(file, "%llu", &number) == 1;
    std::fclose(file);
    *value = number;
    return read;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The room under the limits of the cgroup at `own` (relative to the hierarchy's folder `root`)
// and of every cgroup above it, which limit it too. A cgroup path that this mount does not show
// (a container sees its own cgroup as the root) is read at the root.
uint64_t CgroupTreeRoom(const std::string& root, std::string own, const char* limitFile,
                        const char* usageFile) {
    if (!IsFolder(root + own)) own = "";
    uint64_t room = kUnlimited;
    for (;;) {
        uint64_t limit = 0, usage = 0;
        const std::string folder = root + own + "/";
        // Version 1 writes "no limit" as a huge number, near 2^63.
        if (ReadCgroupNumber(folder + limitFile, &limit) && limit < (uint64_t(1) << 62) &&
            ReadCgroupNumber(folder + usageFile, &usage))
            room = std::min(room, limit > usage ? limit - usage : 0);
        if (own.empty()) break;
        own.erase(own.rfind('/'));
    }
    return room;
}

uint64_t CgroupRoom() {
    const std::string root = cgroupFolder ? cgroupFolder : "/sys/fs/cgroup";
    FILE* file = std::fopen(selfCgroupFile ? selfCgroupFile : "/proc/self/cgroup", "r");
    if (file == nullptr) return kUnlimited;
    uint64_t room = kUnlimited;
    char line[4096];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // "0::/path" for version 2; "N:controllers:/path" for version 1, memory among them.
        std::string text(line, strcspn(line, "\n"));
        const size_t first = text.find(':'), second = text.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = text.substr(first + 1, second - first - 1);
        std::string path = text.substr(second + 1);
        if (path == "/") path = "";
        if (controllers.empty()) {
            room = std::min(
                room, CgroupTreeRoom(root + "/unified", path, "memory.max", "memory.current"));
            room = std::min(room, CgroupTreeRoom(root, path, "memory.max", "memory.current"));
        } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
            room = std::min(room, CgroupTreeRoom(root + "/memory", path, "memory.limit_in_bytes",
                                                 "memory.usage_in_bytes"));
        }
    }
    std::fclose(file);
    return room;
}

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

uint64_t ProcessMemoryRoom() {
    return std::min(
        {LimitRoom(RLIMIT_AS, "VmSize"), LimitRoom(RLIMIT_DATA, "VmData"), CgroupRoom()});
}

void OverrideCgroupFiles(const char* folder, const char* selfCgroups) {
    cgroupFolder = folder;
    selfCgroupFile = selfCgroups;
}

void OverrideAvailableMemory(int64_t bytes) {
    overrideBytes = bytes;
}
