// Reading whole entries of the master directory into memory, bounded by what the file holds.
#pragma once
#include <cstdint>
#include <vector>

#include "wad/wad.h"

// The entry's bytes, at most `limit` of them and never more than its file holds after the
// entry's start (a directory that promises more is damaged: the rest is simply not there).
void ReadEntryData(const MasterEntry* entry, int32_t limit, std::vector<uint8_t>* data);

// The entry named `name` (exactly, over at most 8 characters), read whole; false when the
// master directory has none.
bool ReadNamedEntry(const char* name, int32_t limit, std::vector<uint8_t>* data);

// Little-endian numbers in a byte buffer; the caller keeps inside it.
inline int16_t Int16At(const uint8_t* p) {
    return int16_t(uint16_t(p[0] | p[1] << 8));
}
inline int32_t Int32At(const uint8_t* p) {
    return int32_t(uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24);
}
