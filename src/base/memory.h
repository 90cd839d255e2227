// Allocation routines that never return without memory: they call the registered shortage
// handler (the level swaps its arrays out) and retry first.
#pragma once
#include <cstdint>

void* MemAlloc(uint16_t size);
void* MemRealloc(void* block, uint16_t size);
void MemFree(void* block);
void* BigAlloc(uint32_t size);
void* BigRealloc(void* block, uint32_t size);
void BigFree(void* block);

// The level registers how to free memory when the system has none left: its arrays go to swap
// files, all but `keep` (the block being resized). Without one a failed request is retried as is.
using MemoryShortageHandler = void (*)(const void* keep);
void SetMemoryShortageHandler(MemoryShortageHandler handler);

// Test hook: after `after` more attempts to get memory from the system, the next `count` fail, as
// if it ran out.
void FailNextAllocations(int count, int after = 0);
