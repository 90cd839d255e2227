// Reading level and texture entries from the WAD files in pieces of bounded size.
#include "level/entry_read.h"

#include <algorithm>
#include <cstdint>

#include "level/records.h"

namespace {

// Small enough for any reader, large enough that the stream does the buffering.
constexpr int32_t pieceSize = 32768;

// A position past what a WAD file can hold becomes one that the seek refuses.
void SeekInEntry(const MasterEntry* entry, int64_t offset) {
    int64_t position = int64_t(entry->entry.start) + offset;
    WadSeek(entry->wad, position >= 0 && position <= INT32_MAX ? int32_t(position) : -1);
}

} // namespace

void ReadEntryBytes(const MasterEntry* entry, int32_t offset, void* destination, int32_t count) {
    SeekInEntry(entry, offset);
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int32_t done = 0; done < count; done += pieceSize)
        WadRead(entry->wad, out + done, std::min(pieceSize, count - done));
}

void ReadEntryRecords(const MasterEntry* entry, ObjectType kind, int32_t first, void* records,
                      int32_t count) {
    uint8_t piece[pieceSize];
    const int32_t size = RecordSize(kind);
    const int32_t perPiece = pieceSize / size;
    uint8_t* out = static_cast<uint8_t*>(records);
    SeekInEntry(entry, int64_t(first) * size);
    for (int32_t done = 0; done < count; done += perPiece) {
        int32_t n = std::min(perPiece, count - done);
        WadRead(entry->wad, piece, n * size);
        DecodeRecords(kind, piece, out + done * size, n);
    }
}
