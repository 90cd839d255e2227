// Swap store: the five level arrays move to temporary files when memory runs short.
#pragma once
#include <initializer_list>

#include "level/objects.h"

void SwapSetup();
// Declares which arrays are needed from now on; afterwards the listed arrays are in memory.
// Kinds that are not swappable are accepted and ignored; EnsureInMemory({}) needs none.
void EnsureInMemory(std::initializer_list<ObjectType> kinds);
void SwapOutAll();
// The swap file that holds a kind's array, or "..." when it has none.
const char* SwapFileName(ObjectType kind);
