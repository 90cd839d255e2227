// Memory figures of the machine and the process, for the editor's free-memory readout and the
// undo history's budget.
#pragma once
#include <cstdint>

// Bytes of physical memory the system can still hand out without swapping (Linux MemAvailable).
uint64_t AvailableMemoryBytes();

// Bytes the process may still take under its own limits: the address space (RLIMIT_AS,
// ulimit -v) and the data segment (RLIMIT_DATA, ulimit -d) less what it uses, and its memory
// cgroup's limit less the cgroup's use, where the cgroup files can be read. UINT64_MAX when no
// such limit holds.
uint64_t ProcessMemoryRoom();

// Test hook: the cgroup file system's folder (normally /sys/fs/cgroup) and the file that names
// the process's cgroups (normally /proc/self/cgroup); null for either returns to the system's.
void OverrideCgroupFiles(const char* folder, const char* selfCgroups);

// Test hook: makes AvailableMemoryBytes answer `bytes`; a negative value returns to the system.
void OverrideAvailableMemory(int64_t bytes);
