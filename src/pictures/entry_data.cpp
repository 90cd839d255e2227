// Reading whole entries of the master directory into memory, bounded by what the file holds.
#include "pictures/entry_data.h"

#include <algorithm>
#include <cstdio>

namespace {

// Bytes of the file from `start` on; 0 when it cannot be told.
int64_t BytesFrom(WadFile* wad, int32_t start) {
    if (start < 0) return 0;
    long position = ftell(wad->stream);
    if (position < 0 || fseek(wad->stream, 0, SEEK_END) != 0) return 0;
    long end = ftell(wad->stream);
    fseek(wad->stream, position, SEEK_SET);
    return end < start ? 0 : int64_t(end) - start;
}

} // namespace

void ReadEntryData(const MasterEntry* entry, int32_t limit, std::vector<uint8_t>* data) {
    int64_t size =
        std::min<int64_t>({entry->entry.size, limit, BytesFrom(entry->wad, entry->entry.start)});
    data->assign(size_t(std::max<int64_t>(size, 0)), 0);
    if (data->empty()) return;
    WadSeek(entry->wad, entry->entry.start);
    WadRead(entry->wad, data->data(), int32_t(data->size()));
}

bool ReadNamedEntry(const char* name, int32_t limit, std::vector<uint8_t>* data) {
    const MasterEntry* entry = FindEntry(masterDirectory, name);
    if (!entry) return false;
    ReadEntryData(entry, limit, data);
    return true;
}
