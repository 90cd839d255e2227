// Reading level and texture entries from the WAD files in pieces of bounded size.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "wad/wad.h"

// Reads `count` bytes at `offset` within the entry's data (the caller keeps inside the file).
void ReadEntryBytes(const MasterEntry* entry, int32_t offset, void* destination, int32_t count);

// Reads `count` records of a swappable kind, from record number `first` on, into `records`.
void ReadEntryRecords(const MasterEntry* entry, ObjectType kind, int32_t first, void* records,
                      int32_t count);
