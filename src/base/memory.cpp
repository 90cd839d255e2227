// The six allocation routines: sizes of 1 KB and more are rounded up to 4 KB multiples, and a
// failed request swaps the level out and tries once more before it is fatal.
#include "base/memory.h"

#include <cstdlib>

#include "base/fatal.h"

namespace {

int failingAllocations = 0;
int allocationsBeforeFailing = 0;
MemoryShortageHandler shortageHandler = nullptr;
MemoryShortageHandler everyAllocationHandler = nullptr;

// Every request for memory from the system goes through here, so tests can make it fail.
void* SystemAllocate(void* block, size_t size) {
    if (allocationsBeforeFailing > 0) {
        allocationsBeforeFailing--;
    } else if (failingAllocations > 0) {
        failingAllocations--;
        return nullptr;
    }
    // A zero-byte block would come back as null; ask for one byte so null only means failure.
    if (size == 0) size = 1;
    return block ? realloc(block, size) : malloc(size);
}

void* AllocateOrSwap(void* block, size_t size) {
    if (everyAllocationHandler) everyAllocationHandler(block);
    void* result = SystemAllocate(block, size);
    if (!result) {
        // A level array being resized is kept in place: swapping it out would free `block`.
        if (shortageHandler) shortageHandler(block);
        result = SystemAllocate(block, size);
    }
    return result;
}

// 16-bit rule: a size of 1,024 or more goes up to the next multiple of 4,096. Sizes above 61,440
// would wrap to 0 in 16 bits; they are served as 65,536 bytes instead.
uint32_t AdjustSmall(uint16_t size) {
    if (size < 1024) return size;
    return (uint32_t(size) + 4095u) & ~uint32_t(4095);
}

// The same rule in 32 bits, computed wider so sizes near 4 GB do not wrap to 0.
uint64_t AdjustBig(uint32_t size) {
    if (size < 1024) return size;
    return (uint64_t(size) + 4095u) & ~uint64_t(4095);
}

} // namespace

void SetMemoryShortageHandler(MemoryShortageHandler handler) {
    shortageHandler = handler;
}

MemoryShortageHandler SetEveryAllocationHandler(MemoryShortageHandler handler) {
    const MemoryShortageHandler replaced = everyAllocationHandler;
    everyAllocationHandler = handler;
    return replaced;
}

void FailNextAllocations(int count, int after) {
    failingAllocations = count;
    allocationsBeforeFailing = after;
}

void* MemAlloc(uint16_t size) {
    uint32_t adjusted = AdjustSmall(size);
    void* block = AllocateOrSwap(nullptr, adjusted);
    if (!block) FatalError("out of memory (cannot allocate %u bytes)", adjusted);
    return block;
}

void* MemRealloc(void* block, uint16_t size) {
    uint32_t adjusted = AdjustSmall(size);
    void* result = AllocateOrSwap(block, adjusted);
    if (!result) FatalError("out of memory (cannot reallocate %u bytes)", adjusted);
    return result;
}

void MemFree(void* block) {
    free(block);
}

void* BigAlloc(uint32_t size) {
    uint64_t adjusted = AdjustBig(size);
    void* block = AllocateOrSwap(nullptr, adjusted);
    if (!block)
        FatalError("out of memory (cannot allocate %lu far bytes)", (unsigned long)adjusted);
    return block;
}

void* BigRealloc(void* block, uint32_t size) {
    uint64_t adjusted = AdjustBig(size);
    void* result = AllocateOrSwap(block, adjusted);
    if (!result)
        FatalError("out of memory (cannot reallocate %lu far bytes)", (unsigned long)adjusted);
    return result;
}

void BigFree(void* block) {
    free(block);
}
