// Conversion of level records between the game's little-endian entry bytes and memory.
#pragma once
#include <cstdint>

#include "level/objects.h"

// The size of one record of a swappable kind in the game's format (and in memory), 0 for others.
uint16_t RecordSize(ObjectType kind);

// `count` records of `kind` from entry bytes into records, and back.
void DecodeRecords(ObjectType kind, const uint8_t* bytes, void* records, int32_t count);
void EncodeRecords(ObjectType kind, const void* records, uint8_t* bytes, int32_t count);
