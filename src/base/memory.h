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

// Test mode: a handler called before every request for memory (the level swaps out every array
// that no guard holds, so that a read without a guard finds its array gone); null turns it off.
// Returns the one it replaces.
MemoryShortageHandler SetEveryAllocationHandler(MemoryShortageHandler handler);

// Test hook: after `after` more attempts to get memory from the system, the next `count` fail, as
// if it ran out.
void FailNextAllocations(int count, int after = 0);
