// Memory figures of the machine, for the editor's free-memory readout.
#pragma once
#include <cstdint>

// Bytes of physical memory the system can still hand out without swapping (Linux MemAvailable).
uint64_t AvailableMemoryBytes();

// Test hook: makes AvailableMemoryBytes answer `bytes`; a negative value returns to the system.
void OverrideAvailableMemory(int64_t bytes);
