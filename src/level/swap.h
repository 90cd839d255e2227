// Swap store: the five level arrays move to temporary files when memory runs short.
#pragma once
#include <initializer_list>

#include "level/objects.h"

void SwapSetup();
// Declares which arrays are needed from now on; afterwards the listed arrays are in memory.
// Kinds that are not swappable are accepted and ignored; EnsureInMemory({}) needs none. The
// program's code holds KeepInMemory guards instead: a declaration that lasts until the next one
// is lost to whatever a called function declares.
void EnsureInMemory(std::initializer_list<ObjectType> kinds);

// Keeps the arrays of `kinds` in memory while it lives, whatever EnsureInMemory calls and swap-outs
// happen meanwhile (they come back at once, possibly at another place: re-read pointers after an
// allocation). Guards nest: the arrays held are those of every live guard and of the last
// EnsureInMemory call together. Code that reads or writes a level array holds one for it.
struct KeepInMemory {
    explicit KeepInMemory(std::initializer_list<ObjectType> kinds);
    ~KeepInMemory();
    KeepInMemory(const KeepInMemory&) = delete;
    KeepInMemory& operator=(const KeepInMemory&) = delete;

  private:
    ObjectType kept[5] = {};
    int count = 0;
};
// An allocator resizing one of the arrays names it as `keep`: that block stays where it is, since
// writing it out would free the very block being resized.
void SwapOutAll(const void* keep = nullptr);
// Writes out every array in memory that is not held, except `keep`. With
// MAV2_SWAP_EVERY_ALLOCATION=1 in the environment at start, every allocation calls it first: a
// test mode in which reading an array without holding it finds the array gone.
void SwapOutUnheld(const void* keep);
// Whether a kind's array is out in its swap file at the moment (the statistics show it).
bool IsSwappedOut(ObjectType kind);
// The swap file that holds a kind's array, or "..." when it has none.
const char* SwapFileName(ObjectType kind);
