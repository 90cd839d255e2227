// Allocation routines that never return without memory: they swap the level out and retry first.
#pragma once
#include <cstdint>

void* MemAlloc(uint16_t size);
void* MemRealloc(void* block, uint16_t size);
void MemFree(void* block);
void* BigAlloc(uint32_t size);
void* BigRealloc(void* block, uint32_t size);
void BigFree(void* block);

// Test hook: the next `count` attempts to get memory from the system fail, as if it ran out.
void FailNextAllocations(int count);
